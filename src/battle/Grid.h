#pragma once

#include "battle/TileSet.h"
#include "platform/Color.h"
#include "platform/Component.h"

/// The map's cell lines, as a guide for laying out tiles. Nothing is drawn unless the debug view is
/// switched on with the grid key (G).
class Grid final : public platform::Component {
public:
    float width = 0.48f;      ///< cell size, world units (two tiles)
    float height = 0.48f;     ///< world units
    float mapWidth = 19.68f;  ///< world units
    float mapHeight = 19.68f; ///< world units
    platform::Color color = platform::Color::white();
    platform::Template tile;
    TileSet tileSet;

    /// The key that switches the debug view.
    static constexpr const char* toggleKey = "G";
    bool showing() const { return showing_; }

protected:
    void onFrame() override;

private:
    bool showing_ = false;
};
