// The preferences store opened from a file of any content: a store, a damaged one, one of another
// shape, or garbage. Whatever it is, the store opens, serves, and heals: a value written after the
// open reads back from a store that reopens without a word.

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A failed check prints what the store said, which is what a finding needs.
void require(bool condition, const platform::Log& log, int line) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_prefs_file: check at line %d failed; the store said:\n", line);
        for (const std::string& said : log.lines()) {
            std::fprintf(stderr, "  %s\n", said.c_str());
        }
        std::abort();
    }
}
#define REQUIRE(condition) require((condition), log, __LINE__)

const std::filesystem::path& scratchDir() {
    // On /dev/shm when there is one: every write of the store is synced to disk.
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        return base / ("brickfort_fuzz_prefs_" + std::to_string(::getpid()));
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(scratchDir());
    std::filesystem::create_directories(scratchDir());
    const std::filesystem::path file = scratchDir() / "prefs.sqlite3";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Log log;
    log.setEcho(false);
    {
        platform::Prefs prefs(file, log);
        REQUIRE(prefs.isPersistent());
        (void)prefs.getInt("level unlock", 0);
        (void)prefs.getString("isGameSuccess", "");
        prefs.setInt("CoinUpgade", 77);
        prefs.setString("timeStart", "2026-12-24 12:00:00");
        REQUIRE(prefs.getInt("CoinUpgade", 0) == 77);
    }
    const std::size_t lines = log.lines().size();
    platform::Prefs reopened(file, log);
    REQUIRE(reopened.isPersistent());
    REQUIRE(reopened.getInt("CoinUpgade", 0) == 77);
    REQUIRE(reopened.getString("timeStart", "") == "2026-12-24 12:00:00");
    REQUIRE(log.lines().size() == lines);
    return 0;
}
