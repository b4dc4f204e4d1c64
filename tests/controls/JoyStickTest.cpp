/*
 * Puts a finger on the on-screen pad and checks what the stick makes of it: the heading, the run
 * counts, the hold time and the tank's movement. Points are fractions of the pad's half size from
 * its centre with y up, so the cases do not depend on the pad's place or size. Each touch runs one
 * frame itself, and that frame counts in every time expected here.
 */
#include "BattleFixture.h"

#include "platform/ui/UiImage.h"

#include <vector>

namespace {

using platform::TouchPhase;
using testing_support::Battle;

// Filled by position, so the order matters: {0, 0, 2, 0} means two up and nothing else.
struct Counts {
    int right, left, up, down;
};

void expectCounts(const VirtureJoyStick& s, Counts c, const std::string& what) {
    EXPECT_EQ(s.numberRight, c.right) << what;
    EXPECT_EQ(s.numberLeft, c.left) << what;
    EXPECT_EQ(s.numberUp, c.up) << what;
    EXPECT_EQ(s.numberDown, c.down) << what;
}

// Where a finger goes on the pad (fractions of its half size) and the heading it must give.
struct PadCase {
    const char* name;
    std::vector<glm::vec2> path; ///< press at the first point, then drag through the rest
    const char* heading;
    Counts counts;
};

class PadHeadings : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadHeadings, PressAndDragPickTheLargerAxisVerticalOnTies) {
    const PadCase& c = GetParam();
    Battle b;
    b.touch(TouchPhase::Began, b.onPad(c.path.front()));
    for (std::size_t i = 1; i < c.path.size(); ++i) {
        b.touch(TouchPhase::Moved, b.onPad(c.path[i]));
    }
    VirtureJoyStick& s = b.stick();
    EXPECT_TRUE(s.isSelected);
    EXPECT_EQ(s.direction, c.heading);
    expectCounts(s, c.counts, c.name);
}

// A count grows with each touch event that keeps the heading and the others go back to zero:
// "right twice" ends at 2, while "right, then up" drops right from 1 to 0 and starts up at 1. On a
// tie the vertical axis wins, so (0.5, 0.5) is UP; the centre has no upward part and gives DOWN.
INSTANTIATE_TEST_SUITE_P(
    Pad, PadHeadings,
    ::testing::Values(PadCase{"centre", {{0.0f, 0.0f}}, "DOWN", {0, 0, 0, 1}},
                      PadCase{"right", {{0.5f, 0.1f}}, "RIGHT", {1, 0, 0, 0}},
                      PadCase{"left", {{-0.5f, -0.2f}}, "LEFT", {0, 1, 0, 0}},
                      PadCase{"dragged past the rim", {{0.1f, 0.2f}, {0.1f, 3.0f}}, "UP", {0, 0, 2, 0}},
                      PadCase{"diagonal up right", {{0.5f, 0.5f}}, "UP", {0, 0, 1, 0}},
                      PadCase{"diagonal down left", {{-0.5f, -0.5f}}, "DOWN", {0, 0, 0, 1}},
                      PadCase{"right, then up", {{0.5f, 0.0f}, {0.0f, 0.5f}}, "UP", {0, 0, 1, 0}},
                      PadCase{"right twice", {{0.5f, 0.0f}, {0.6f, 0.1f}}, "RIGHT", {2, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<PadCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores, so "right, then up"
            // becomes "right__then_up". The cast is needed because isalnum is undefined for
            // negative values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(JoyStick, DraggingFromRightToUpKeepsTheHoldTimeGrowing) {
    Battle b;
    b.untilPlayerIn();
    VirtureJoyStick& s = b.stick();
    b.touch(TouchPhase::Began, b.onPad({0.5f, 0.0f}));
    b.frames(9);
    const float heldRight = s.time;
    // One frame from the touch and nine more make ten. The turn adds another ten below without a
    // reset, hence 20/60.
    EXPECT_NEAR(heldRight, 10.0f / 60.0f, 1e-3f);
    b.touch(TouchPhase::Moved, b.onPad({0.0f, 0.5f}));
    expectCounts(s, {0, 0, 1, 0}, "after the turn");
    b.frames(9);
    EXPECT_NEAR(s.time, 20.0f / 60.0f, 1e-3f);
    EXPECT_EQ(b.player().direction, "UP");
}

TEST(JoyStick, ReleaseClearsHeadingAndTimeButNotTheRunCounts) {
    Battle b;
    b.untilPlayerIn();
    VirtureJoyStick& s = b.stick();
    b.touch(TouchPhase::Began, b.onPad({0.5f, 0.0f}));
    b.frames(5);
    auto* rightArrow = s.arrow[0]->getComponent<platform::UiImage>();
    EXPECT_EQ(rightArrow->color(), VirtureJoyStick::activeTint);
    EXPECT_EQ(s.arrow[2]->getComponent<platform::UiImage>()->color(), platform::Color::white());

    b.touch(TouchPhase::Ended, b.onPad({0.5f, 0.0f}));
    EXPECT_FALSE(s.isSelected);
    EXPECT_EQ(s.direction, "");
    EXPECT_EQ(s.time, 0.0f);
    EXPECT_EQ(rightArrow->color(), platform::Color::white());
    // The count outlives the release, so the next press to the right carries on from 1 to 2, while
    // the time starts again from a single frame.
    expectCounts(s, {1, 0, 0, 0}, "after the release");

    b.touch(TouchPhase::Began, b.onPad({0.5f, 0.0f}));
    expectCounts(s, {2, 0, 0, 0}, "pressed again");
    EXPECT_NEAR(s.time, 1.0f / 60.0f, 1e-4f);
}

TEST(JoyStick, RefusesToBeHeldWhileThePanelSaysPaused) {
    Battle b;
    // Only the flag is set and time keeps running, so the refusal cannot come from a stopped
    // clock.
    b.controller().isGamePause = true;
    b.touch(TouchPhase::Began, b.onPad({0.5f, 0.0f}));
    VirtureJoyStick& s = b.stick();
    EXPECT_FALSE(s.isSelected);
    EXPECT_EQ(s.direction, "");
    expectCounts(s, {0, 0, 0, 0}, "refused press");
}

TEST(JoyStick, AHeldPadSteersTheTankUntilReleased) {
    Battle b;
    b.untilPlayerIn();
    Player& p = b.player();
    const glm::vec2 start = p.transform().position2();
    b.touch(TouchPhase::Began, b.onPad({-0.6f, 0.0f}));
    b.frames(30);
    EXPECT_EQ(p.direction, "LEFT");
    EXPECT_LT(p.transform().position2().x, start.x - 0.2f);
    b.touch(TouchPhase::Ended, b.onPad({-0.6f, 0.0f}));
    b.frames(12); // the step under way finishes
    const glm::vec2 stopped = p.transform().position2();
    b.frames(30);
    // An exact comparison: after the step has finished, even a slight drift over thirty frames
    // would fail.
    EXPECT_EQ(p.transform().position2(), stopped);
}

} // namespace
