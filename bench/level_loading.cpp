// Loading and parsing all 95 levels, as LevelHandler does at its first tick: the override scan of the
// data folder, the built-in resources from the real assets folder, the parse and the per-level check.
// Assets come from BRICKFORT_ASSETS, else <build>/assets next to this program's folder.

#include "battle/LevelTable.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path assetsDir;

struct DataDir {
    DataDir() {
        path =
            std::filesystem::temp_directory_path() / ("brickfort_bench_levels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~DataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void loadAll(benchmark::State& state, const std::filesystem::path& dataDir) {
    const platform::Resources resources(assetsDir);
    const LevelTable::ResourceLoader loader = [&](const std::string& name) {
        return resources.loadText(name);
    };
    platform::Log log;
    log.setEcho(false);
    for (auto _ : state) {
        const LevelTable::Sources sources = LevelTable::scan(dataDir, loader);
        auto table =
            LevelTable::parseAll(sources.resources, sources.overrideTexts, sources.readFailures, log);
        benchmark::DoNotOptimize(table);
    }
    if (!log.lines().empty()) {
        state.SkipWithError(("level data is not clean: " + log.lines().front()).c_str());
    }
    state.SetItemsProcessed(state.iterations() * LevelTable::levelCount);
}

// The shipped game: no override files, every level from its built-in resource.
void BM_LoadAllLevelsFromResources(benchmark::State& state) {
    DataDir data;
    loadAll(state, data.path);
}
BENCHMARK(BM_LoadAllLevelsFromResources)->Unit(benchmark::kMicrosecond);

// Every level replaced by an override file in the data folder (read line by line and joined).
void BM_LoadAllLevelsFromOverrides(benchmark::State& state) {
    DataDir data;
    const platform::Resources resources(assetsDir);
    for (int n = 1; n <= LevelTable::levelCount; ++n) {
        std::ofstream(LevelTable::overridePath(data.path, n), std::ios::binary)
            << resources.loadText(LevelTable::resourceName(n)).value_or("");
    }
    loadAll(state, data.path);
}
BENCHMARK(BM_LoadAllLevelsFromOverrides)->Unit(benchmark::kMicrosecond);

// What a level start costs once the table is built: the four reads of one difficulty.
void BM_ReadOneLevelStart(benchmark::State& state) {
    DataDir data;
    const platform::Resources resources(assetsDir);
    platform::Log log;
    log.setEcho(false);
    const LevelTable::Sources sources =
        LevelTable::scan(data.path, [&](const std::string& name) { return resources.loadText(name); });
    const auto table =
        LevelTable::parseAll(sources.resources, sources.overrideTexts, sources.readFailures, log);
    int level = 0;
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < LevelTable::typeCount; ++i) {
            total += LevelTable::target(table, level, LevelTable::hard, i);
        }
        benchmark::DoNotOptimize(total);
        level = (level + 1) % LevelTable::levelCount;
    }
}
BENCHMARK(BM_ReadOneLevelStart)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path fromBuild =
        std::filesystem::absolute(argv[0]).parent_path().parent_path() / "assets";
    const char* fromEnvironment = std::getenv("BRICKFORT_ASSETS");
    assetsDir = fromEnvironment && *fromEnvironment ? std::filesystem::path(fromEnvironment) : fromBuild;
    if (!platform::Files::isFile(assetsDir / "Level" / "lv1_1.json")) {
        std::fprintf(stderr, "no level files under %s (set BRICKFORT_ASSETS)\n", assetsDir.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
