#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: on violation the reason is
// printed and the run aborts, so libFuzzer keeps the input as a crash.
#define ZINDLE_FUZZ_CHECK(condition, what)                                            \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
            std::abort();                                                             \
        }                                                                             \
    } while (false)
