#pragma once

#include "content/GameScenes.h"

namespace platform {
class Scene;
}

namespace content {

/// "Boot": makes the persistent single instances, shows the splash, then loads the first scene.
void buildBootScene(platform::Scene& scene, const GameStart& start);

/// The scene Boot moves on to for `start` (empty when there is none yet).
std::string firstSceneFor(platform::Engine& engine, const GameStart& start);

} // namespace content
