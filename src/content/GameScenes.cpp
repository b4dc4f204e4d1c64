/*
 * Registers the game's scenes with the engine under their names. Fixed screens are registered one
 * by one, while the level scenes share a resolver that reads the number from the name and makes a
 * builder on request. Each builder is wrapped so that the debug views are added after the scene's
 * own objects.
 */
#include "content/GameScenes.h"

#include "content/BootScene.h"
#include "content/DebugViews.h"
#include "content/EndlessScene.h"
#include "content/GameOverScene.h"
#include "content/LevelPickScene.h"
#include "content/MapScene.h"
#include "content/MenuScene.h"
#include "platform/Engine.h"

#include <charconv>

namespace content {

namespace {

// Equal to the default `LevelPickDef::levelCount`; if the level pick offered more, the extra "Map
// " names would be refused here.
constexpr int levelCount = 95;

/// The level of a "Map " + n name: n in plain decimal, 1..95, nothing else.
std::optional<int> mapLevel(std::string_view name) {
    constexpr std::string_view prefix = "Map ";
    // The length is tested before the first digit is read. Refusing a leading zero gives each
    // level a single name: "Map 7" passes, "Map 07" does not.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name[prefix.size()] == '0') {
        return std::nullopt;
    }
    int level = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, level);
    // Each test stops a different input: "Map x" or a number too large for an int sets `ec`, "Map
    // 7b" leaves `end` short of `last`, "Map -3" falls below 1 and "Map 96" is above the limit.
    if (ec != std::errc() || end != last || level < 1 || level > levelCount) {
        return std::nullopt;
    }
    return level;
}

/// Every scene, built, then given the debug views a `--debug` run asks for.
template <class Build> platform::SceneBuilder withDebugViews(Build build) {
    return [build = std::move(build)](platform::Scene& scene) {
        build(scene);
        addDebugViews(scene);
    };
}

} // namespace

bool registerGameScenes(platform::Engine& engine, const GameStart& start) {
    engine.registerScene("Boot",
                         withDebugViews([start](platform::Scene& scene) { buildBootScene(scene, start); }));
    engine.registerScene("Menu", withDebugViews([](platform::Scene& scene) { buildMenuScene(scene); }));
    engine.registerScene("GameOver",
                         withDebugViews([](platform::Scene& scene) { buildGameOverScene(scene); }));
    engine.registerScene("LevelPick",
                         withDebugViews([](platform::Scene& scene) { buildLevelPickScene(scene); }));
    engine.registerScene("Endless", withDebugViews([](platform::Scene& scene) { buildEndlessScene(scene); }));
    engine.setSceneResolver([](std::string_view name) -> std::optional<platform::SceneBuilder> {
        const auto level = mapLevel(name);
        if (!level) {
            return std::nullopt;
        }
        // The number is captured by value because the builder outlives this call.
        return withDebugViews([n = *level](platform::Scene& scene) { buildMapScene(scene, n); });
    });
    // Asked last, when every name and the resolver are in place. A start that names neither a
    // level nor a scene is accepted unchecked.
    if (start.level || !start.firstScene.empty()) {
        return engine.hasScene(firstSceneFor(start));
    }
    return true;
}

} // namespace content
