#pragma once

namespace platform {
class Scene;
}

namespace content {

/// "Map " + level: the map, then the battle on it, then the controls over it.
void buildMapScene(platform::Scene& scene, int level);

} // namespace content
