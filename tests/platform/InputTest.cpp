/*
 * Drives Input the way a game loop would: events are pushed between frames, beginFrame turns them
 * into the state of the new frame, and the queries read that state. Each check therefore follows a
 * beginFrame, and a second one shows what lasts and what was for one frame.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace {

using platform::Input;
using platform::PadButton;

// A tap that goes down and up between two frames counts as pressed for exactly the next frame;
// a held key or button counts for as long as it is held.
TEST(InputTest, ATapBetweenTwoFramesIsPressedForOneFrame) {
    Input in;
    in.pushKey("Up", true);
    in.pushKey("Up", false);
    in.pushPadButton(PadButton::A, true);
    in.pushPadButton(PadButton::A, false);
    in.beginFrame();
    EXPECT_FALSE(in.key("up")) << "not held";
    EXPECT_TRUE(in.keyPressed("Up"));
    EXPECT_FALSE(in.pad(PadButton::A));
    EXPECT_TRUE(in.padPressed(PadButton::A));
    // No event came in between, so this frame must drop the tap.
    in.beginFrame();
    EXPECT_FALSE(in.keyPressed("Up"));
    EXPECT_FALSE(in.padPressed(PadButton::A));

    in.pushKey("Left", true);
    in.pushPadButton(PadButton::B, true);
    // The press is pushed once; the later frames must report it from the held state alone.
    for (int frame = 0; frame < 3; ++frame) {
        in.beginFrame();
        EXPECT_TRUE(in.keyPressed("Left")) << frame;
        EXPECT_TRUE(in.padPressed(PadButton::B)) << frame;
    }
}

// A tap the UI acted on is taken from the game too, and the next press counts again.
TEST(InputTest, ASwallowedTapIsNotPressed) {
    Input in;
    in.pushKey("Space", true);
    in.pushKey("Space", false);
    in.pushPadButton(PadButton::A, true);
    in.pushPadButton(PadButton::A, false);
    in.beginFrame();
    // Swallowing comes after beginFrame, which makes the tap visible, and takes effect within the
    // same frame.
    in.swallowKey("Space");
    in.swallowPad(PadButton::A);
    EXPECT_FALSE(in.keyPressed("Space"));
    EXPECT_FALSE(in.padPressed(PadButton::A));
    in.pushKey("Space", true);
    in.pushPadButton(PadButton::A, true);
    in.beginFrame();
    EXPECT_TRUE(in.keyPressed("Space"));
    EXPECT_TRUE(in.padPressed(PadButton::A));
}

TEST(InputTest, AStickFlickBetweenTwoFramesShowsAtItsPeakForOneFrame) {
    Input in;
    // The pushes have lengths 0.3, 0.9 and 0.1. The peak is the whole vector of the longest one,
    // not the largest value of each axis, so the 0.3 does not show up in it.
    in.pushPadStick({0.3f, 0.0f});
    in.pushPadStick({0.0f, -0.9f});
    in.pushPadStick({0.1f, 0.0f});
    in.beginFrame();
    EXPECT_EQ(in.padStick(), glm::vec2(0.1f, 0.0f)) << "where it rests";
    EXPECT_EQ(in.padStickPeak(), glm::vec2(0.0f, -0.9f)) << "where it was pushed furthest";
    in.beginFrame();
    EXPECT_EQ(in.padStickPeak(), glm::vec2(0.1f, 0.0f)) << "the next frame starts from the rest";
    in.pushPadStick({0.0f, 0.8f});
    // Called after the push, so it must clear the waiting peak as well as the resting position.
    in.releaseAll();
    in.beginFrame();
    EXPECT_EQ(in.padStickPeak(), glm::vec2(0.0f)) << "focus lost: nothing steers";
}

} // namespace

namespace {

TEST(InputTest, TheControllerInUseLeavingReleasesWhatItHeld) {
    Input in;
    // The numbers 2 and 5 are ids, not positions. Controller 2 becomes the one in use through its
    // button and stick; 5 is connected but sends nothing.
    in.pushPadConnected(2, true);
    in.pushPadConnected(5, true);
    in.pushPadButton(PadButton::B, true, 2);
    in.pushPadStick({0.0f, 1.0f}, 2);
    in.beginFrame();
    EXPECT_EQ(in.padCount(), 2);
    EXPECT_EQ(in.padInUse(), 2);

    in.pushPadConnected(5, false);
    in.beginFrame();
    EXPECT_FALSE(in.padInUseLost()) << "not the one in use";
    EXPECT_TRUE(in.pad(PadButton::B));

    in.pushPadConnected(2, false);
    in.beginFrame();
    EXPECT_TRUE(in.padInUseLost());
    EXPECT_FALSE(in.pad(PadButton::B));
    EXPECT_FALSE(in.padPressed(PadButton::B));
    EXPECT_EQ(in.padStick(), glm::vec2(0.0f));
    EXPECT_EQ(in.padCount(), 0);
    EXPECT_EQ(in.padInUse(), -1);
    in.beginFrame();
    EXPECT_FALSE(in.padInUseLost()) << "for one frame only";
}

} // namespace
