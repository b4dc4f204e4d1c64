#include "content/GameScenes.h"

#include "content/BootScene.h"
#include "platform/Engine.h"

namespace content {

bool registerGameScenes(platform::Engine& engine, const GameStart& start) {
    engine.registerScene("Boot", [start](platform::Scene& scene) { buildBootScene(scene, start); });
    if (start.level || !start.firstScene.empty()) {
        return engine.hasScene(firstSceneFor(engine, start));
    }
    return true;
}

} // namespace content
