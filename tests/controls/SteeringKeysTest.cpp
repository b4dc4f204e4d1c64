/*
 * Pushes key, controller and touch events into the engine's input, runs the battle for a set
 * number of frames and checks the tank's heading, travel and firing. Two parameterised suites
 * split the work: one holds an input over many frames, the other presses and releases it with no
 * frame between. Each row carries the callback that produces its input, so a new input needs only
 * a new row. The remaining tests cover firing and the pause.
 */
#include "BattleFixture.h"

#include "platform/Engine.h"

#include <functional>

namespace {

using testing_support::Battle;

// The arrow keys and a game controller's d-pad and left stick each steer like the pad.
struct SteerCase {
    const char* name;
    // Called with true to press or tilt and with false to let go, so false must undo what true
    // did.
    std::function<void(platform::Input&, bool on)> hold;
    const char* heading;
    // Unit vector of the expected travel, with y pointing up.
    glm::vec2 way;
};

class Steering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(Steering, HoldingAHeadingDrivesTheTank) {
    const SteerCase& c = GetParam();
    Battle b;
    b.untilPlayerIn();
    Player& p = b.player();
    const glm::vec2 start = p.transform().position2();
    c.hold(b.engine.input(), true);
    b.frames(30);
    c.hold(b.engine.input(), false);
    b.frames(12);
    // Read after the release and 12 more frames, so letting go must not change the heading.
    EXPECT_EQ(p.direction, c.heading);
    const glm::vec2 moved = p.transform().position2() - start;
    EXPECT_GT(glm::dot(moved, c.way), 0.2f) << c.name;
    // Swapping x and y gives the other axis: for LEFT, (-1, 0) becomes (0, -1), so a move of
    // (-1.5, 0) scores 1.5 above and 0 here. Drift across the heading fails.
    EXPECT_NEAR(glm::dot(moved, glm::vec2(c.way.y, c.way.x)), 0.0f, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Steering,
    ::testing::Values(
        SteerCase{
            "keyLeft", [](platform::Input& in, bool on) { in.pushKey("Left", on); }, "LEFT", {-1.0f, 0.0f}},
        SteerCase{"keyUp", [](platform::Input& in, bool on) { in.pushKey("Up", on); }, "UP", {0.0f, 1.0f}},
        SteerCase{"dpadRight",
                  [](platform::Input& in, bool on) { in.pushPadButton(platform::PadButton::DpadRight, on); },
                  "RIGHT",
                  {1.0f, 0.0f}},
        SteerCase{"stickMostlyLeft",
                  [](platform::Input& in, bool on) {
                      // x outweighs y (0.9 against 0.4), so LEFT is expected although the stick
                      // also leans up; the centre position is the release.
                      in.pushPadStick(on ? glm::vec2(-0.9f, 0.4f) : glm::vec2(0.0f));
                  },
                  "LEFT",
                  {-1.0f, 0.0f}},
        SteerCase{"stickUp",
                  [](platform::Input& in, bool on) {
                      in.pushPadStick(on ? glm::vec2(0.2f, 0.8f) : glm::vec2(0.0f));
                  },
                  "UP",
                  {0.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

// Pressed and released between two frames, a tap never shows as held: it must still turn the tank
// (the tank starts facing up). The pad's tap is a touch that begins and ends before the frame.
struct TapCase {
    const char* name;
    std::function<void(testing_support::Battle&)> tap;
    const char* heading;
};

class TapTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapTest, ATapBetweenTwoFramesStillTurnsTheTank) {
    const TapCase& c = GetParam();
    Battle b;
    b.untilPlayerIn();
    // No row expects UP, so a tap that is ignored cannot pass by luck.
    ASSERT_EQ(b.player().direction, "UP");
    c.tap(b);
    b.frames(1);
    EXPECT_EQ(b.player().direction, c.heading);
    b.frames(12);
    EXPECT_EQ(b.player().direction, c.heading) << "and nothing more";
}

void keyTap(Battle& b, const char* key) {
    // Both events arrive before a frame runs, so looking only at the held state in the next frame
    // would miss the key.
    b.engine.input().pushKey(key, true);
    b.engine.input().pushKey(key, false);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapTest,
    ::testing::Values(TapCase{"keyLeft", [](Battle& b) { keyTap(b, "Left"); }, "LEFT"},
                      TapCase{"keyDown", [](Battle& b) { keyTap(b, "Down"); }, "DOWN"},
                      TapCase{"dpadRight",
                              [](Battle& b) {
                                  b.engine.input().pushPadButton(platform::PadButton::DpadRight, true);
                                  b.engine.input().pushPadButton(platform::PadButton::DpadRight, false);
                              },
                              "RIGHT"},
                      TapCase{"stickFlickDown",
                              [](Battle& b) {
                                  b.engine.input().pushPadStick({0.1f, -0.9f});
                                  b.engine.input().pushPadStick({0.0f, 0.0f});
                              },
                              "DOWN"},
                      TapCase{"padTapLeft",
                              [](Battle& b) {
                                  // Began and Ended share this point, so the heading has to come
                                  // from where the finger lands, not from a movement.
                                  const glm::vec2 at = b.onPad({-0.6f, 0.1f});
                                  b.engine.input().pushTouch(0, platform::TouchPhase::Began, at);
                                  b.engine.input().pushTouch(0, platform::TouchPhase::Ended, at);
                              },
                              "LEFT"}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// Plain TEST cases can share the name Steering, because the parameterised suite is registered
// under its prefix as Inputs/Steering.
TEST(Steering, AFireKeyTapBetweenTwoFramesStillFires) {
    Battle b;
    b.untilPlayerIn();
    b.frames(60); // the first fire interval of this life has run out
    keyTap(b, "Space");
    b.frames(2);
    EXPECT_EQ(b.scene().findWithTag("Bullet").size(), 1u);
    EXPECT_FALSE(b.player().isFire) << "and released again";
}

TEST(Steering, NothingDrivesTheTankWhilePaused) {
    Battle b;
    b.untilPlayerIn();
    Player& p = b.player();
    const glm::vec2 start = p.transform().position2();
    b.key("Escape", true);
    b.key("Escape", false);
    ASSERT_EQ(b.engine.time().timeScale(), 0.0f);
    b.key("Left", true);
    b.key("Z", true); // Space would press the pause panel's focused button, as Return does
    b.frames(30);
    EXPECT_EQ(p.transform().position2(), start);
    EXPECT_FALSE(p.isFire);
    EXPECT_EQ(b.stick().time, 0.0f);
}

TEST(Steering, AKeyReleasedDuringAPauseStopsTheFireAfterIt) {
    Battle b;
    b.untilPlayerIn();
    b.key("Space", true);
    ASSERT_TRUE(b.player().isFire);
    b.key("Escape", true);
    // Space goes up while time stands still. If that release were lost, isFire would still be true
    // once the second Escape press resumes the battle.
    b.key("Space", false);
    b.key("Escape", false);
    b.key("Escape", true);
    EXPECT_EQ(b.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(b.player().isFire);
}

} // namespace
