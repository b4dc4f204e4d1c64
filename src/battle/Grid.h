#pragma once

#include "battle/TileSet.h"
#include "platform/Color.h"
#include "platform/Component.h"

/// The map's cell lines, as a guide for laying out tiles. It does nothing in the game as shipped:
/// only a run with debug views (`--debug`) draws them, from the start, and the grid key (G) then
/// switches them off and on.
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
    void onFirstTick() override;
    void onFrame() override;

private:
    bool showing_ = false;
};
