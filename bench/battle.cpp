// The per-frame cost (game update and physics, no drawing) of a full campaign battle: level 95 on
// Hard with the map holding its limit of 20 enemies, their sight rays and shots. The player's tank
// keeps its shield and the base stays protected, so the battle never ends or pauses while it is
// measured, and the spawns keep the map full as enemies die.

#include "battle/GameManager.h"
#include "battle/MainHouse.h"
#include "combat/Player.h"
#include "content/GameScenes.h"

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path assets() {
    if (const char* env = std::getenv("BRICKFORT_ASSETS")) {
        return env;
    }
    return std::filesystem::path(BENCH_BUILD_DIR) / "assets";
}

platform::EngineConfig config(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    platform::EngineConfig c;
    c.dataDir = dir;
    c.assetsDir = assets();
    c.video = platform::EngineConfig::Video::None;
    c.seed = 1;
    c.echoLog = false;
    return c;
}

// Nothing ends the battle while it is measured.
void holdTheBattle() {
    if (Player* player = GameManager::instance ? GameManager::instance->player.get() : nullptr) {
        player->isShieldOn = true;
        player->timeShieldCounter = 1000.0f;
    }
    if (MainHouse* base = MainHouse::instance.get()) {
        base->isExplore = true;
    }
}

void BM_BattleFrameLevel95TwentyEnemies(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brickfort_bench_battle_" + std::to_string(::getpid()));
    {
        platform::Engine engine(config(dir));
        content::GameStart start;
        start.level = 95;
        start.difficulty = "hard";
        content::registerGameScenes(engine, start);
        engine.loadSceneNow("Boot");
        for (int i = 0; i < 60 * 60 && (!GameManager::instance || GameManager::instance->number < 20); ++i) {
            engine.stepFrame();
            holdTheBattle();
        }
        engine.stepFrames(120); // the last tanks have appeared
        int alive = 0;
        for (auto _ : state) {
            holdTheBattle();
            engine.stepFrame();
        }
        alive = GameManager::instance ? GameManager::instance->number : 0;
        state.counters["enemies"] = alive;
        state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_BattleFrameLevel95TwentyEnemies)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
