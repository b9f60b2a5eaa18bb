// The naming module's one entry point: the naming's calls as linked into
// the module.
#include "identify/naming/NamingCalls.h"

extern "C" __attribute__((visibility("default"))) const zindle::NamingCalls* zindleNamingCalls() {
    return &zindle::linkedNamingCalls();
}
