// Building a level's "Map n" scene: every tile object with its marker, sprite and collider, and the
// whole battle scene on top. Measured on the densest of the 95 maps, without drawing and with the
// offscreen renderer (whose tile cache is part of the cost of a first frame).

#include "content/GameScenes.h"
#include "content/MapBuilder.h"
#include "content/MapData.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Finds the map with the most non-empty cells, then times its construction in two ways: the tiles
// alone, and the complete registered scene with its first frame. Both benchmarks choose the map
// and create their engine before the timed loop, and swap in an empty scene between passes with
// the clock paused, so each pass starts without the previous map and its removal is not counted.
std::filesystem::path assets() {
    if (const char* env = std::getenv("BRICKFORT_ASSETS")) {
        return env;
    }
    return std::filesystem::path(BENCH_BUILD_DIR) / "assets";
}

struct Densest {
    int level = 1;
    int tiles = 0;
};

// Counts the filled cells of each map that can be read and skips the rest. The comparison is
// strict, so a tie keeps the lower level: counts of 300, 420 and 420 for levels 1 to 3 give level
// 2. If nothing is read, the result stays at level 1 with 0 tiles.
Densest densestMap() {
    const platform::Resources resources(assets());
    Densest best;
    for (int level = 1; level <= 95; ++level) {
        const auto text = resources.loadText("maps/map_" + std::to_string(level) + ".tmj");
        if (!text) {
            continue;
        }
        const auto result = content::loadMap(*text, "map");
        int tiles = 0;
        for (content::TileKind k : result.map.cells) {
            tiles += k != content::TileKind::Empty ? 1 : 0;
        }
        if (tiles > best.tiles) {
            best = {level, tiles};
        }
    }
    return best;
}

struct BenchEngine {
    explicit BenchEngine(platform::EngineConfig::Video video)
        : dir(std::filesystem::temp_directory_path() / ("brickfort_bench_map_" + std::to_string(::getpid()))),
          engine(config(dir, video)) {}
    static platform::EngineConfig config(const std::filesystem::path& dir,
                                         platform::EngineConfig::Video video) {
        std::filesystem::create_directories(dir);
        platform::EngineConfig c;
        c.dataDir = dir;
        c.assetsDir = assets();
        c.video = video;
        c.seed = 1;
        c.echoLog = false;
        return c;
    }
    ~BenchEngine() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Must stay declared before the engine: members are initialised in declaration order, and
    // config() reads this path and creates the folder before the engine is constructed.
    std::filesystem::path dir;
    platform::Engine engine;
};

void BM_BuildMapTiles(benchmark::State& state) {
    const Densest d = densestMap();
    BenchEngine b(platform::EngineConfig::Video::None);
    b.engine.registerScene("Empty", [](platform::Scene&) {});
    for (auto _ : state) {
        // The scene is looked up in each pass, since loading the empty one replaces it.
        content::buildMap(b.engine.scene(), d.level);
        state.PauseTiming();
        b.engine.loadSceneNow("Empty");
        state.ResumeTiming();
    }
    state.counters["level"] = d.level;
    state.counters["tiles"] = d.tiles;
}
BENCHMARK(BM_BuildMapTiles)->Unit(benchmark::kMillisecond);

void BM_LoadWholeMapSceneAndFirstFrame(benchmark::State& state) {
    const Densest d = densestMap();
    // The benchmark argument is the numeric value of the Video enum, so the casts here and at the
    // registration must match.
    BenchEngine b(static_cast<platform::EngineConfig::Video>(state.range(0)));
    content::registerGameScenes(b.engine, {});
    b.engine.registerScene("Empty", [](platform::Scene&) {});
    const std::string name = "Map " + std::to_string(d.level);
    for (auto _ : state) {
        b.engine.loadSceneNow(name);
        // The frame is timed along with the load, so work put off until the first frame is counted
        // too.
        b.engine.stepFrame();
        state.PauseTiming();
        b.engine.loadSceneNow("Empty");
        state.ResumeTiming();
    }
    state.counters["level"] = d.level;
    state.counters["tiles"] = d.tiles;
}
BENCHMARK(BM_LoadWholeMapSceneAndFirstFrame)
    ->ArgName("offscreen")
    ->Arg(static_cast<int>(platform::EngineConfig::Video::None))
    ->Arg(static_cast<int>(platform::EngineConfig::Video::Offscreen))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
