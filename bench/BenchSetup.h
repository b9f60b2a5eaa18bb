#pragma once

// What several benchmark programs set up alike.

#include <QGuiApplication>
#include <numeric>
#include <utility>

#include "templates/Templates.h"

namespace benchsetup {

// A GUI application on the offscreen platform: pictures and PDFs need one,
// a display they do not.
class OffscreenGui {
public:
    explicit OffscreenGui(char* program) : args_{program, platform_, offscreen_, nullptr}, app_(argc_, args_) {}

private:
    char platform_[10] = "-platform";
    char offscreen_[10] = "offscreen";
    int argc_ = 3;
    char* args_[4];
    QGuiApplication app_;
};

// The leads and bights of the Turk's head with the most crossings the grid
// holds.
inline std::pair<int, int> largestTurksHead() {
    std::pair<int, int> best{zindle::kMinLeads, zindle::kMinBights};
    for (int leads = zindle::kMinLeads; leads <= zindle::maxLeads(); ++leads) {
        const int bights = zindle::maxBights(leads);
        if (std::gcd(leads, bights) <= 3 && bights * (leads - 1) > best.second * (best.first - 1))
            best = {leads, bights};
    }
    return best;
}

}  // namespace benchsetup
