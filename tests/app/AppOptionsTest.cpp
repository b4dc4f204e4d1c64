/*
 * Checks which command lines parseCommandLine takes and which it refuses, and what it prints on a
 * refusal. Each test passes its words to parse, which builds an argv, runs the parser on string
 * streams and returns the options with the captured text. A refusal shows as an exitNow of 2 with
 * the reason in err; an accepted line leaves exitNow false.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Parsed {
    ParsedOptions options;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
    // The program name takes argv[0], so the words under test start at argv[1]. args is a copy, so
    // a caller's own args[0] still names the option in failure messages.
    args.insert(args.begin(), "brickfort");
    std::vector<char*> argv;
    // The loop goes by reference because argv must point into args itself; pointers into loop
    // copies would dangle.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    std::ostringstream out, err;
    Parsed p{parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), "", ""};
    p.out = out.str();
    p.err = err.str();
    return p;
}

// From a bug report: --frames -1 printed a 300-digit bound, and frame counts no run can reach were
// taken.
TEST(AppOptions, FramesBeyondWhatARunReachesAreRefusedInOneShortLine) {
    // Below the range, one past its end, too long for 64 bits, and two that are not plain whole
    // numbers.
    for (const char* frames : {"-1", "1000000001", "99999999999999999999", "1e3", "x"}) {
        const Parsed p = parse({"--frames", frames});
        EXPECT_EQ(p.options.exitNow, 2) << frames;
        EXPECT_LT(p.err.size(), 160u) << p.err;
        EXPECT_NE(p.err.find("--frames"), std::string::npos) << p.err;
    }
    EXPECT_NE(parse({"--frames", "-1"}).err.find("not in range 0 to 1000000000"), std::string::npos);
    // The upper bound itself is still taken.
    const Parsed good = parse({"--frames", "1000000000", "--headless"});
    EXPECT_FALSE(good.options.exitNow) << good.err;
    EXPECT_EQ(good.options.options.frames, 1000000000);
}

TEST(AppOptions, BadValuesGiveOneLineAndStatusTwo) {
    // The last two are a flag that does not exist and an option whose value is missing.
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "12x"},        {"--window", "99999999999x9"},
        {"--level", "0"},           {"--level", "96"},
        {"--difficulty", "insane"}, {"--seed", "-1"},
        {"--no-such-flag"},         {"--data-dir"},
    };
    for (const auto& args : cases) {
        const Parsed p = parse(args);
        EXPECT_EQ(p.options.exitNow, 2) << args[0];
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    }
}

// Found walking the command line: these were taken and quietly dropped (--level won over --scene,
// --difficulty alone did nothing) or, for --scene Boot, left the game reloading its boot scene
// every frame with no title ever shown.
TEST(AppOptions, OptionsThatCannotAllActAreRefusedAndTheirPairsThatCanAreKept) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--scene", "LevelPick", "--level", "5"}, "--scene and --level"},
        {{"--difficulty", "hard"}, "--difficulty goes with --level or --autoplay"},
        {{"--scene", "Boot"}, "--scene Boot"},
    };
    for (const auto& [args, says] : refused) {
        const Parsed p = parse(args);
        EXPECT_EQ(p.options.exitNow, 2) << args[0];
        EXPECT_NE(p.err.find(says), std::string::npos) << p.err;
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    }
    // The same options in company that lets them act, and a scene other than Boot.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--level", "5", "--difficulty", "hard"},
                                                                  {"--autoplay", "--difficulty", "easy"},
                                                                  {"--scene", "Map 12"}}) {
        const Parsed p = parse(args);
        EXPECT_FALSE(p.options.exitNow) << args[0] << ": " << p.err;
    }
}

} // namespace
