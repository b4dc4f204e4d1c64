/*
 * Checks two kinds of notice that hide themselves after a second of play, and a readout of the
 * smoothed frame time. The tests step a bare engine at sixty frames a second and set the time
 * scale to 0 for a pause, so both run on scaled time.
 */
#include "support/TestEngine.h"

#include "platform/Object.h"
#include "platform/ui/Gui.h"
#include "screens/FPSDisplay.h"
#include "screens/Notify.h"
#include "screens/TextNotify.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

// Both notices behave alike; each row makes one on a fresh object and returns its clock.
struct NoticeKind {
    const char* name;
    // The pointer leads into the component itself, so it is good only while the notice's object
    // lives.
    std::function<float*(platform::Object&)> add;
};

class Notices : public ::testing::TestWithParam<NoticeKind> {};

TEST_P(Notices, ANoticeShownDuringAPauseHidesASecondAfterPlayResumes) {
    TestEngine t;
    platform::Object& notice = t.scene().createObject("Notice");
    float* shown = GetParam().add(notice);
    t.engine.time().setTimeScale(0.0f);
    // Two seconds' worth of frames, yet scaled time adds nothing to the clock.
    t.frames(120);
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(*shown, 0.0f);
    t.engine.time().setTimeScale(1.0f);
    // 58 frames are about 0.97 s and the 4 after them make 1.03 s, which leaves two frames of play
    // on either side of the full second.
    t.frames(58);
    EXPECT_TRUE(notice.activeSelf());
    t.frames(4);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(*shown, 0.0f);

    notice.setActive(true); // shown again: one more full second
    t.frames(58);
    EXPECT_TRUE(notice.activeSelf());
    t.frames(4);
    EXPECT_FALSE(notice.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Notices,
    ::testing::Values(
        NoticeKind{"Notify", [](platform::Object& o) { return &o.addComponent<Notify>().time; }},
        NoticeKind{"TextNotify", [](platform::Object& o) { return &o.addComponent<TextNotify>().time; }}),
    [](const ::testing::TestParamInfo<NoticeKind>& info) { return std::string(info.param.name); });

TEST(Notices, ASceneStartingValueShortensTheFirstShowing) {
    TestEngine t;
    platform::Object& notice = t.scene().createObject("Notice");
    // The clock counts up to 1, so starting at 0.5 leaves half a second, or 30 frames; 28 and 32
    // lie around it.
    notice.addComponent<Notify>().time = 0.5f;
    t.frames(28);
    EXPECT_TRUE(notice.activeSelf());
    t.frames(4);
    EXPECT_FALSE(notice.activeSelf());
}

TEST(FrameReadout, ASteadySixtyFramesASecondReadsSixteenPointSeven) {
    TestEngine t; // 1280 x 720
    auto& readout = t.scene().createObject("FPS").addComponent<FPSDisplay>();
    // The value is smoothed, so it needs many frames to settle at 1000 / 60 = 16.7 ms.
    t.frames(200);
    EXPECT_NEAR(readout.deltaTime, 1.0f / 60.0f, 1e-5f);
    const auto& labels = t.scene().service<platform::Gui>().labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(labels[0].rect, glm::vec4(0.0f, 0.0f, 1280.0f, 14.0f));
    EXPECT_EQ(labels[0].fontSize, 70);
    EXPECT_EQ(labels[0].color, (platform::Color{0.0f, 0.0f, 0.5f, 1.0f}));
}

TEST(FrameReadout, APauseDecaysTheSmoothedTimeTowardNothing) {
    TestEngine t;
    auto& readout = t.scene().createObject("FPS").addComponent<FPSDisplay>();
    t.frames(100);
    t.engine.time().setTimeScale(0.0f);
    t.frames(100);
    EXPECT_LT(readout.deltaTime, 1e-5f);
    // Decay only nears 0, so it is set exactly, to reach the case where the rate is shown as
    // infinite.
    readout.deltaTime = 0.0f;
    EXPECT_EQ(readout.readout(), "0.0 ms (\u221e fps)");
}

} // namespace
