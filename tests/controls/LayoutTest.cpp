/*
 * Checks where the battle's controls end up in real pixels, for several window shapes, and what
 * the camera leaves visible between them. The layout test opens the item panel and waits for it to
 * settle, as that is the most crowded state, then measures each part against the safe area and
 * against the others. The remaining tests cover the closed panel and the tank in the bottom
 * corners of the map.
 */
#include "BattleFixture.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

#include <vector>

namespace {

using testing_support::Battle;

struct Screen {
    const char* name;
    glm::ivec2 size;
    platform::SafeInsets insets;
};

class BattleLayout : public ::testing::TestWithParam<Screen> {};

// Every control and read-out of the battle screen, the item panel open.
const std::vector<std::string> parts = {"JoyStick",  "FireButton", "ItemsButton", "PauseButton",
                                        "PanelItem", "Lives",      "Enemies",     "Level"};

TEST_P(BattleLayout, ControlsSitInsideTheSafeAreaApartAndReadable) {
    const Screen& s = GetParam();
    Battle b(s.size);
    // Applied after boot, so the layout has to take up the new insets during the frames that
    // follow.
    b.engine.setSafeInsets(s.insets);
    platform::uiTap(b.scene(), b.ui("ItemsButton"));
    b.frames(40);
    // Screen y runs upward, so the bottom inset moves the origin and the top one only takes
    // height. Without insets, 1280 x 720 gives the whole window from (0, 0).
    const platform::Rect safe{s.insets.left, s.insets.bottom,
                              static_cast<float>(s.size.x) - s.insets.left - s.insets.right,
                              static_cast<float>(s.size.y) - s.insets.bottom - s.insets.top};
    std::vector<platform::Rect> rects;
    for (const std::string& name : parts) {
        const platform::Rect r = b.ui(name).getComponent<platform::RectTransform>()->screenRect();
        EXPECT_GE(r.x, safe.x - 0.5f) << name;
        EXPECT_GE(r.y, safe.y - 0.5f) << name;
        EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.5f) << name;
        EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f) << name;
        rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a part with itself.
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const platform::Rect both = platform::Rect::intersect(rects[i], rects[j]);
            // Up to one square pixel is allowed, so parts that merely touch do not fail through
            // rounding.
            EXPECT_LE(both.width * both.height, 1.0f) << parts[i] << " overlaps " << parts[j];
        }
    }
    // A thumb-sized pad and fire button: at least a fifth of the screen's height each.
    EXPECT_GE(rects[0].height, 0.2f * safe.height);
    EXPECT_GE(rects[1].height, 0.2f * safe.height);
    // The smallest text (the stock counts) stays readable: 16 screen pixels or more.
    const float scale =
        b.controller().object().getComponent<platform::RectTransform>()->canvas()->scaleFactor();
    // Font sizes are in canvas units, and the scale turns them into screen pixels: size 20 at a
    // scale of 0.8 would just reach 16.
    const float countPixels = b.controller().txtShield->fontSize() * scale;
    EXPECT_GE(countPixels, 16.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BattleLayout,
    ::testing::Values(Screen{"desktop720", {1280, 720}, {}}, Screen{"desktop1440", {2560, 1440}, {}},
                      Screen{"tablet4by3", {1440, 1080}, {}},
                      Screen{"notchedPhone", {2400, 1080}, {110.0f, 50.0f, 110.0f, 0.0f}},
                      Screen{"smallPhone", {1334, 750}, {}}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

TEST(BattleLayout, TheClosedItemPanelIsOutOfSight) {
    Battle b;
    const platform::Rect r = b.ui("PanelItem").getComponent<platform::RectTransform>()->screenRect();
    // The default window is 1280 wide, so a left edge at or beyond that puts the whole panel off
    // the right side.
    EXPECT_GE(r.x, 1280.0f);
}

} // namespace

namespace {

// In a corner of the map the camera stops at its rectangle, and the tank shows beside the side
// controls' columns instead of under them.
TEST(BattleCamera, AtTheMapCornersTheTankStaysClearOfThePadAndTheFireButton) {
    Battle b;
    b.untilPlayerIn();
    platform::Camera* camera = platform::Camera::main(b.scene());
    ASSERT_NE(camera, nullptr);
    const platform::Rect pad = b.ui("JoyStick").getComponent<platform::RectTransform>()->screenRect();
    const platform::Rect fire = b.ui("FireButton").getComponent<platform::RectTransform>()->screenRect();
    for (const glm::vec2 corner : {glm::vec2(-9.6f, -9.6f), glm::vec2(9.6f, -9.6f)}) {
        b.player().transform().setPosition(glm::vec3(corner, 0.0f));
        // Gives the camera a frame to follow the tank, which has been moved there directly.
        b.frames(1);
        const glm::vec2 seen = camera->worldToScreen(b.player().transform().position());
        EXPECT_GT(seen.x, pad.x + pad.width) << corner.x;
        EXPECT_LT(seen.x, fire.x) << corner.x;
        // The sign picks the matching corner, here (-9.84, -9.84) or (9.84, -9.84). Only its
        // height is checked, since the camera leaves room at the sides for the controls.
        const glm::vec2 frameCorner = camera->worldToScreen(glm::vec3(glm::sign(corner) * 9.84f, 0.0f));
        EXPECT_NEAR(frameCorner.y, 0.0f, 1.0f) << "the map's bottom edge sits on the screen's";
    }
}

} // namespace
