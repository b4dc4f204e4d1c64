#pragma once

#include "platform/Scene.h"

#include <vector>

/// The tile templates a map is laid out with (an editing aid; the game reads nothing from it).
/// A data asset, not a scene component.
class TileSet final {
public:
    std::vector<platform::Template> tiles;
};
