#include "content/GameScenes.h"

#include "content/BootScene.h"
#include "content/EndlessScene.h"
#include "content/GameOverScene.h"
#include "content/LevelPickScene.h"
#include "content/MapScene.h"
#include "content/MenuScene.h"
#include "platform/Engine.h"

#include <charconv>

namespace content {

namespace {

constexpr int levelCount = 95;

/// The level of a "Map " + n name: n in plain decimal, 1..95, nothing else.
std::optional<int> mapLevel(std::string_view name) {
    constexpr std::string_view prefix = "Map ";
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name[prefix.size()] == '0') {
        return std::nullopt;
    }
    int level = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, level);
    if (ec != std::errc() || end != last || level < 1 || level > levelCount) {
        return std::nullopt;
    }
    return level;
}

} // namespace

bool registerGameScenes(platform::Engine& engine, const GameStart& start) {
    engine.registerScene("Boot", [start](platform::Scene& scene) { buildBootScene(scene, start); });
    engine.registerScene("Menu", [](platform::Scene& scene) { buildMenuScene(scene); });
    engine.registerScene("GameOver", [](platform::Scene& scene) { buildGameOverScene(scene); });
    engine.registerScene("LevelPick", [](platform::Scene& scene) { buildLevelPickScene(scene); });
    engine.registerScene("Endless", [](platform::Scene& scene) { buildEndlessScene(scene); });
    engine.setSceneResolver([](std::string_view name) -> std::optional<platform::SceneBuilder> {
        const auto level = mapLevel(name);
        if (!level) {
            return std::nullopt;
        }
        return [n = *level](platform::Scene& scene) { buildMapScene(scene, n); };
    });
    if (start.level || !start.firstScene.empty()) {
        return engine.hasScene(firstSceneFor(start));
    }
    return true;
}

} // namespace content
