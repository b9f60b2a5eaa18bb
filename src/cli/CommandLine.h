#pragma once

#include <QString>
#include <optional>

#include "output/layout/PageTiling.h"

namespace zindle {

// zindle-cli's exit statuses: the work failed, or the arguments would not do.
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// The problem, then "usage:" and the command's usage lines, on standard
// error; returns kUsage.
int usageError(const QString& problem, const char* usageLines);

// The paper --page names: "a4" or "letter", in any case.
std::optional<PaperSize> paperNamed(const std::optional<QString>& name);

}  // namespace zindle
