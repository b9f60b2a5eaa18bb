#pragma once

#include <QGuiApplication>
#include <memory>

namespace zindle {

// The application a drawing command runs in: the offscreen platform draws
// and lays out text without a display, so the command runs the same
// anywhere; it is chosen here, not left to the environment. Qt's own
// warnings (such as the runtime folder the offscreen platform would like)
// are no concern of the user's: only its critical messages are shown,
// escaped, as the command's own.
std::unique_ptr<QGuiApplication> offscreenApplication(char* programName);

}  // namespace zindle
