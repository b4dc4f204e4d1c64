#pragma once

#include "platform/Engine.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace testing_support {

/// A throwaway data folder, removed with the fixture.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("brickfort-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The assets folder of the build (tests run with BRICKFORT_ASSETS set by ctest).
inline std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("BRICKFORT_ASSETS")) {
        return env;
    }
    return std::filesystem::current_path() / "assets";
}

/// An engine in a fresh data folder: no drawing unless asked, silent sound, quiet log, fixed seed.
struct TestEngine {
    explicit TestEngine(platform::EngineConfig::Video video = platform::EngineConfig::Video::None,
                        std::uint32_t seed = 1)
        : engine(makeConfig(dir.path(), video, seed)) {}

    static platform::EngineConfig makeConfig(const std::filesystem::path& data,
                                             platform::EngineConfig::Video video, std::uint32_t seed) {
        platform::EngineConfig c;
        c.dataDir = data;
        c.assetsDir = assetsDir();
        c.video = video;
        c.seed = seed;
        c.echoLog = false;
        return c;
    }

    platform::Scene& scene() { return engine.scene(); }
    void frames(int n) { engine.stepFrames(n); }

    TempDir dir;
    platform::Engine engine;
};

} // namespace testing_support
