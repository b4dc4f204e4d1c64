#pragma once

#include "content/GameScenes.h"

namespace platform {
class Scene;
}

namespace content {

/// "Boot": makes the persistent single instances, shows the splash, then loads the first scene.
void buildBootScene(platform::Scene& scene, const GameStart& start);

/// The scene Boot moves on to for `start`: the level's, the one named, or the title.
std::string firstSceneFor(const GameStart& start);

} // namespace content
