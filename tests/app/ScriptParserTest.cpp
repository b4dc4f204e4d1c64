/*
 * Checks how script text becomes a list of actions, in what order, and how a faulty line is
 * reported. parse names every text t.script, so that name opens each expected error. A result
 * without a value means failure, and error then holds the reason.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

std::optional<std::vector<ScriptAction>> parse(const std::string& text, std::string& error) {
    return ScriptParser::parse(text, "t.script", error);
}

// From a bug report: a comment with an odd number of double quotes failed to parse, because the
// line was split into words before it was known to be a comment.
TEST(ScriptParser, CommentsAreFreeTextWhateverTheirQuotes) {
    std::string error;
    const auto actions =
        parse("# the \"Detele button\n  # it's \"quoted\" \"\n\t#\"\n5 tap \"Map 3\"\n# end\"", error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 1u);
    EXPECT_EQ(actions->front().line, 4);
    // The quotes keep the two words together as one argument and are not part of it.
    EXPECT_EQ(actions->front().args, std::vector<std::string>{"Map 3"});
}

TEST(ScriptParser, ActionsComeInFrameOrderAndLineOrderWithinAFrame) {
    std::string error;
    // Frame 9 is written first but must come out last; the two actions of frame 2 keep their
    // written order. The text also mixes line endings and ends in an empty line.
    const auto actions = parse("9 quit\n2 key down Up\r\n2 expect-pref \"level picked\" 1\n\n", error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 3u);
    EXPECT_EQ((*actions)[0].verb, "key");
    EXPECT_EQ((*actions)[1].args, (std::vector<std::string>{"level picked", "1"}));
    EXPECT_EQ((*actions)[2].frame, 9);
}

TEST(ScriptParser, FaultsNameTheLineAndTheProblem) {
    // 1000000001 is read as a number and then fails the bound, while the twenty-digit one cannot
    // be read at all, hence two messages. 2147483648 is one more than a 32-bit int holds.
    const std::pair<std::string, std::string> cases[] = {
        {"1 tap \"open", "line 1: unclosed double quote"},
        {"x tap a", "line 1: \"x\" is not a frame number"},
        {"-1 quit", "line 1: \"-1\" is not a frame number"},
        {"1000000001 quit", "line 1: frame 1000000001 is beyond the last frame a run can reach (1000000000)"},
        {"99999999999999999999 quit", "line 1: \"99999999999999999999\" is not a frame number"},
        {"# fine\n3", "line 2: an action is missing after the frame number"},
        {"3 fly", "line 1: unknown action \"fly\""},
        {"3 tap", "line 1: tap takes 1 argument(s), not 0"},
        {"3 touch down 1e99 2", "line 1: touch wants two numbers"},
        {"3 expect-objects Bot == 2147483648",
         "line 1: expect-objects wants a whole number, not \"2147483648\""},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(parse(text, error)) << text;
        EXPECT_EQ(error, "script t.script " + why) << text;
    }
    std::string error;
    EXPECT_TRUE(parse("1000000000 quit", error)) << error;
}

} // namespace
