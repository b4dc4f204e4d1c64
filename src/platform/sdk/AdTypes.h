#pragma once

#include <string>

namespace platform::sdk {

/// A plain ad request: no targeting, no extras. Every load takes one.
struct AdRequest {};

/// A banner's size in density-independent units.
struct AdSize {
    int width = 320;
    int height = 50;
};

/// Where a banner sits on the screen, by the advertising SDK's position codes.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

/// What a rewarded video paid out.
struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

} // namespace platform::sdk
