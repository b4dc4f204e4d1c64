#include "BattleFixture.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using platform::PadButton;
using platform::TouchPhase;
using testing_support::Battle;

float shown(Battle& b, const std::string& name) {
    const auto* group = b.ui(name).getComponent<platform::CanvasGroup>();
    EXPECT_NE(group, nullptr) << name;
    return group ? group->alpha() : -1.0f;
}

// A desktop player steering by keys or a controller does not need the pad and fire button over the
// battle; the next touch (the mouse on a desktop) brings them back and still presses what it hits.
TEST(TouchControlsTest, HideOnAKeyOrAControllerAndComeBackOnTheNextTouch) {
    Battle b;
    b.untilPlayerIn();
    EXPECT_FLOAT_EQ(shown(b, "JoyStick"), 1.0f);
    EXPECT_FLOAT_EQ(shown(b, "FireButton"), 1.0f);

    b.key("Left", true);
    b.key("Left", false);
    b.frames(20);
    EXPECT_FLOAT_EQ(shown(b, "JoyStick"), 0.0f);
    EXPECT_FLOAT_EQ(shown(b, "FireButton"), 0.0f);

    // The finger lands on the faded pad: the pad takes it and fades back in.
    b.touch(TouchPhase::Began, b.onPad({0.0f, 0.8f}));
    EXPECT_TRUE(b.stick().isSelected) << "a faded pad still takes the touch that brings it back";
    EXPECT_EQ(b.stick().direction, "UP");
    b.frames(20);
    EXPECT_FLOAT_EQ(shown(b, "JoyStick"), 1.0f);
    EXPECT_FLOAT_EQ(shown(b, "FireButton"), 1.0f);
    b.touch(TouchPhase::Ended, b.onPad({0.0f, 0.8f}));

    b.engine.input().pushPadButton(PadButton::DpadRight, true, 7);
    b.frames(1);
    b.engine.input().pushPadButton(PadButton::DpadRight, false, 7);
    b.frames(20);
    EXPECT_FLOAT_EQ(shown(b, "JoyStick"), 0.0f) << "a controller hides them as keys do";
}

TEST(TouchControlsTest, ABattleEnteredByKeysStartsWithoutThem) {
    Battle b;
    b.key("Down", true);
    b.key("Down", false);
    b.engine.loadScene("Map 1");
    b.frames(3);
    EXPECT_FLOAT_EQ(shown(b, "JoyStick"), 0.0f);
}

// The player is holding fire on a controller when its cable comes out: the battle pauses, and
// nothing the controller held goes on by itself. Another controller leaving changes nothing.
TEST(TouchControlsTest, PullingTheControllerInUsePausesTheBattle) {
    Battle b;
    b.untilPlayerIn();
    platform::Input& in = b.engine.input();
    in.pushPadConnected(3, true);
    in.pushPadConnected(4, true);
    in.pushPadButton(PadButton::A, true, 3);
    b.frames(2);
    ASSERT_TRUE(b.player().isFire);

    in.pushPadConnected(4, false);
    b.frames(2);
    EXPECT_GT(b.engine.time().timeScale(), 0.0f) << "a controller not in use left";
    EXPECT_EQ(b.controller().openPausePanel(), nullptr);

    in.pushPadConnected(3, false);
    b.frames(2);
    EXPECT_EQ(b.engine.time().timeScale(), 0.0f);
    EXPECT_NE(b.controller().openPausePanel(), nullptr);
    EXPECT_FALSE(b.player().isFire) << "the pulled controller's button is let go";
    EXPECT_EQ(in.padCount(), 0);
}

} // namespace
