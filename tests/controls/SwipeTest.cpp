/*
 * Plays one touch from press to release in a running battle and checks which swipe line, if any,
 * reaches the log. The table varies direction and holding time: the same 300 units to the right
 * are logged after 20 frames but not after 5. The recorded end points are checked in every case,
 * logged or not.
 */
#include "BattleFixture.h"

#include "controls/Swipe.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using platform::TouchPhase;
using testing_support::Battle;

struct SwipeCase {
    const char* name;
    glm::vec2 from, to;
    int heldFrames;
    const char* logged; ///< nullptr: no swipe line
};

class Swipes : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, AFinishedSwipeIsLoggedByItsHorizontalSide) {
    const SwipeCase& c = GetParam();
    Battle b;
    // The log may already hold lines from the set-up, so the search below starts after them.
    const std::size_t linesBefore = b.engine.log().lines().size();
    b.touch(TouchPhase::Began, c.from);
    b.frames(c.heldFrames);
    b.touch(TouchPhase::Ended, c.to);
    std::vector<std::string> swipes;
    const auto& lines = b.engine.log().lines();
    for (std::size_t i = linesBefore; i < lines.size(); ++i) {
        if (lines[i].find("swipe") != std::string::npos) {
            swipes.push_back(lines[i]);
        }
    }
    if (c.logged) {
        EXPECT_EQ(swipes, std::vector<std::string>{c.logged});
    } else {
        // GoogleTest evaluates the streamed message only on failure, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(swipes.empty()) << swipes.front();
    }
    EXPECT_EQ(Swipe::instance->firstPressPos, c.from);
    EXPECT_EQ(Swipe::instance->secondPressPos, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Swipes,
    ::testing::Values(SwipeCase{"right", {500.0f, 400.0f}, {800.0f, 300.0f}, 20, "right swipe"},
                      SwipeCase{"left", {800.0f, 400.0f}, {500.0f, 420.0f}, 20, "left swipe"},
                      SwipeCase{"quickFlick", {500.0f, 400.0f}, {800.0f, 400.0f}, 5, nullptr},
                      SwipeCase{"straightUp", {600.0f, 200.0f}, {600.0f, 500.0f}, 20, nullptr},
                      SwipeCase{"noMove", {600.0f, 200.0f}, {600.0f, 200.0f}, 20, nullptr}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

} // namespace
