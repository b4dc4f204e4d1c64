#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

/// What the command line asked for.
struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::string scene; ///< first scene after boot; empty: the title
    bool headless = false;
    std::int64_t frames = -1; ///< frames to run; -1: until quit
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::optional<int> level;          ///< start this level as the level pick would
    std::string difficulty = "normal"; ///< with --level: easy, normal or hard
    std::string services = "normal";   ///< simulated outside services: normal, instant or fail
    bool debug = false;                ///< debug views (map grid on G, frame time, colliders on C)
    bool autoplay = false;             ///< the computer player plays (one battle with --level)
};

/// Parses argv; on a bad command line prints a one-line error (or the help) and returns the exit
/// status to leave with.
struct ParsedOptions {
    AppOptions options;
    std::optional<int> exitNow;
};
ParsedOptions parseCommandLine(int argc, char** argv);
/// The same, writing the help to `out` and errors to `err`.
ParsedOptions parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);
