/*
 * Turns argv into ParsedOptions with CLI11 and settles whether the process should leave before the
 * game starts. Some options bind straight to AppOptions fields, while others land in locals and
 * are copied over afterwards, so that an optional left empty still means "not given". CLI11 checks
 * each option by itself first, then come the checks across options, and the window size is last. A
 * bad command line sets exit status 2, and help and version take the status CLI11 gives.
 */
#include "app/AppOptions.h"

#include "app/ScriptParser.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Accepts "WxH" only if both halves are whole numbers within the limits at the end. For "800x600"
// x is 3, so the first stoi must use 3 characters and the second 7 - 3 - 1 = 3. On false, w and h
// may already have been overwritten, so a caller must not use them.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        std::size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        // stoi stops quietly at the first character it cannot use, so "800px600" would pass as 800
        // without this comparison: 3 characters used, 4 expected.
        if (used != x) {
            return false;
        }
        h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) {
            return false;
        }
    } catch (const std::exception&) {
        // stoi throws on a half without a number, as in "x600", and on one too large for int.
        return false;
    }
    return w >= 320 && h >= 240 && w <= 16384 && h <= 16384;
}

// Why the options given cannot all act, or null when they can.
const char* unusedCombination(bool scene, bool level, bool difficulty, const AppOptions& o) {
    if (scene && level) {
        return "--scene and --level both name the first scene: give one of them";
    }
    if (scene && o.scene == "Boot") {
        return "--scene Boot: every run starts with Boot; name the scene to show after it";
    }
    // The difficulty field starts as "normal", so its value cannot show whether the option was
    // given; that is why the caller passes the option counts.
    if (difficulty && !level && !o.autoplay) {
        return "--difficulty goes with --level or --autoplay";
    }
    return nullptr;
}

} // namespace

ParsedOptions parseCommandLine(int argc, char** argv) {
    return parseCommandLine(argc, argv, std::cout, std::cerr);
}

ParsedOptions parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    CLI::App app{"Brickfort: defend the base, destroy every enemy tank."};
    std::string dataDir, assetsDir, script, screenshot, window;
    std::uint32_t seed = 0;
    int level = 0;
    app.add_option("--data-dir", dataDir,
                   "Folder for preferences and records (default: the per-user folder)");
    app.add_option("--assets", assetsDir, "Folder of the game's assets (default: beside the binary)");
    auto* sceneOpt =
        app.add_option("--scene", o.scene, "First scene after boot, e.g. \"Map 12\" (default: Menu)");
    app.add_flag("--headless", o.headless, "Run without a window, as fast as possible");
    // The range applies to a value that is given, so the default of -1, run until quit, stays
    // possible.
    app.add_option("--frames", o.frames, "Run this many frames, then quit")
        ->check(CLI::Range(std::int64_t{0}, ScriptParser::maxFrame));
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--script", script, "Run timed actions from this file");
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    app.add_option("--window", window, "Window size WxH (default 1280x720)");
    app.add_flag("--autoplay", o.autoplay,
                 "The computer player plays: one battle with --level, else from the title on");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    app.add_flag("--debug", o.debug,
                 "Show debug views: the map grid (key G toggles it), the frame-time readout and collider "
                 "outlines (key C)");
    auto* levelOpt = app.add_option("--level", level, "Start this level as the level pick would")
                         ->check(CLI::Range(1, 95));
    auto* difficultyOpt =
        app.add_option("--difficulty", o.difficulty, "With --level or --autoplay: easy, normal or hard")
            ->check(CLI::IsMember({"easy", "normal", "hard"}));
    app.add_option("--services", o.services,
                   "Simulated ads and sign-in: normal (loads take a second, videos 5 s), instant (everything "
                   "ends at once, videos pay out) or fail (every ad load fails)")
        ->check(CLI::IsMember({"normal", "instant", "fail"}));
    app.set_version_flag("--version", std::string("brickfort ") + BRICKFORT_VERSION,
                         "Print the game's version and quit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) { // --help and --version
        // CLI::Success derives from CLI::ParseError, so it has to be caught first, or --help would
        // end as an error with status 2.
        parsed.exitNow = app.exit(e, out, err);
        return parsed;
    } catch (const CLI::ParseError& e) {
        err << "brickfort: " << e.what() << " (try --help)\n";
        parsed.exitNow = 2;
        return parsed;
    }
    // Settings that would be dropped without a word: the player would think they had taken.
    if (const char* clash =
            unusedCombination(sceneOpt->count() > 0, levelOpt->count() > 0, difficultyOpt->count() > 0, o)) {
        err << "brickfort: " << clash << " (try --help)\n";
        parsed.exitNow = 2;
        return parsed;
    }
    if (!dataDir.empty()) {
        o.dataDir = dataDir;
    }
    if (!assetsDir.empty()) {
        o.assetsDir = assetsDir;
    }
    if (!script.empty()) {
        o.script = script;
    }
    if (!screenshot.empty()) {
        o.screenshot = screenshot;
    }
    // Asks whether the option was given rather than looking at its value, so that --seed 0 counts
    // as a seed.
    if (*seedOpt) {
        o.seed = seed;
    }
    if (*levelOpt) {
        o.level = level;
    }
    if (!window.empty() && !parseWindowSize(window, o.windowWidth, o.windowHeight)) {
        err << "brickfort: --window wants WxH between 320x240 and 16384x16384, not \"" << window << "\"\n";
        parsed.exitNow = 2;
    }
    return parsed;
}
