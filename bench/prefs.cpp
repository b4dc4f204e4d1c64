// The store: opening a store of a hundred settings (the schema check, PRAGMA quick_check and the read
// of every row that each start pays) and one durable write.

#include "platform/Prefs.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Times a settings store in a per-process temporary folder, which is declared before the store and
// so outlives it. The opening benchmark fills a file once and then constructs a store on it in
// each pass, while the writing benchmark keeps one store open throughout.
struct Folder {
    Folder() {
        path =
            std::filesystem::temp_directory_path() / ("brickfort_bench_prefs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void fill(const std::filesystem::path& file, int settings) {
    platform::Log log;
    log.setEcho(false);
    platform::Prefs prefs(file, log);
    for (int i = 0; i < settings; ++i) {
        prefs.setInt("level" + std::to_string(i), i);
    }
    // The store is saved and then closed on return, so the timed openings find a finished file.
    prefs.save();
}

void openStore(benchmark::State& state) {
    const Folder folder;
    const auto file = folder.path / "prefs.sqlite3";
    fill(file, static_cast<int>(state.range(0)));
    platform::Log log;
    log.setEcho(false);
    for (auto _ : state) {
        // The store is destroyed at the end of each pass, so closing it is part of the measured
        // time.
        platform::Prefs prefs(file, log);
        benchmark::DoNotOptimize(prefs.getInt("level1", 0));
    }
}
BENCHMARK(openStore)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void writeOne(benchmark::State& state) {
    const Folder folder;
    platform::Log log;
    log.setEcho(false);
    platform::Prefs prefs(folder.path / "prefs.sqlite3", log);
    int coins = 0;
    for (auto _ : state) {
        // The counter rises in each pass, so no write repeats the value already stored.
        prefs.setInt("CoinUpgade", ++coins);
    }
}
BENCHMARK(writeOne)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
