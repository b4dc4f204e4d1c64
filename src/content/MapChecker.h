#pragma once

#include "content/MapData.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

/// Everything that would make a level unplayable, one line each naming the file and the cell:
/// an open frame or frame inside the map; a spawn or the base off the tile grid, outside the map, or
/// not standing on free ground (3 x 3 tiles round a spawn, the base's ring area); an enemy spawn from
/// which a tank cannot reach the base. The tank is a box of 0.42 units moving in half-tile steps;
/// brick and forest count as passable (brick can be shot away), rock, water and frame do not.
/// Empty when the map is sound.
std::vector<std::string> checkMap(const MapData& map, std::string_view fileName);

} // namespace content
