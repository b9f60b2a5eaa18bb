#pragma once

// zindle-cli library publish [--title TEXT] DIR OUT: the library folder DIR
// as a static web site in OUT. It starts its own offscreen GUI application
// for the pictures; call it instead of making an application.
int publishCommand(int argc, char** argv);

// publish's line of the usage.
extern const char* const kPublishUsage;
