#pragma once

#include <string>

namespace platform {
class Scene;
}

namespace content {

/// Lays out level `level`'s map from assets/maps/map_<level>.tmj: the "Map" object with `MapGame` and
/// `Grid`, the spawn and base points (named as the map names them), and one object per tile. A map
/// that is missing or faulty gives an empty framed map and one log line per fault.
void buildMap(platform::Scene& scene, int level);
/// The same from assets/maps/`file`, for a battle that is not a numbered level.
void buildMapFromFile(platform::Scene& scene, const std::string& file);

} // namespace content
