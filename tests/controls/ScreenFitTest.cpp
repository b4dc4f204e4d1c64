#include "BattleFixture.h"

#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"
#include "screens/CameraPlayer.h"

#include <vector>

namespace {

using testing_support::Battle;

const std::vector<std::string> parts = {"JoyStick",  "FireButton", "ItemsButton", "PauseButton",
                                        "PanelItem", "Lives",      "Enemies",     "Level"};

// Every control and read-out lies inside the picture, none over another, the pad and fire button
// still thumb-sized. Returns the pad's rectangle.
platform::Rect expectFitted(Battle& b, const std::string& screen) {
    const glm::vec2 picture(b.engine.screenSize());
    std::vector<platform::Rect> rects;
    for (const std::string& name : parts) {
        const platform::Rect r = b.ui(name).getComponent<platform::RectTransform>()->screenRect();
        EXPECT_GE(r.x, -0.5f) << screen << " " << name;
        EXPECT_GE(r.y, -0.5f) << screen << " " << name;
        EXPECT_LE(r.x + r.width, picture.x + 0.5f) << screen << " " << name;
        EXPECT_LE(r.y + r.height, picture.y + 0.5f) << screen << " " << name;
        rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const platform::Rect both = platform::Rect::intersect(rects[i], rects[j]);
            EXPECT_LE(both.width * both.height, 1.0f)
                << screen << " " << parts[i] << " overlaps " << parts[j];
        }
    }
    EXPECT_GE(rects[0].height, 0.2f * picture.y) << screen;
    EXPECT_GE(rects[1].height, 0.2f * picture.y) << screen;
    return rects[0];
}

// A portrait window (a phone before it turns, a desktop window dragged tall) shows the landscape
// layout in a 4:3 band instead of the pad, fire button and item panel crowding into each other.
TEST(ScreenFitTest, APortraitWindowShowsTheLandscapeLayoutLetterboxed) {
    Battle b({720, 1280});
    platform::uiTap(b.scene(), b.ui("ItemsButton"));
    b.frames(40);
    EXPECT_EQ(b.engine.screenSize(), glm::ivec2(720, 540));
    expectFitted(b, "720x1280");
}

// The layout and the camera's rectangle follow the window through resizes: from 1280 x 720 to a
// portrait window, to 2560 x 1440 and back.
TEST(ScreenFitTest, TheLayoutAndTheCameraFollowEveryResize) {
    Battle b({1280, 720}, {}, platform::EngineConfig::Video::Offscreen);
    ASSERT_NE(b.engine.renderer(), nullptr);
    platform::uiTap(b.scene(), b.ui("ItemsButton"));
    b.frames(40);
    const CameraPlayer& camera = *b.scene().findObjectOfType<CameraPlayer>();
    const platform::Rect wide = expectFitted(b, "1280x720");
    const float wideLimit = camera.maxX;

    b.engine.renderer()->resizeWindow({720, 1280});
    b.frames(2);
    EXPECT_EQ(b.engine.screenSize(), glm::ivec2(720, 540));
    expectFitted(b, "720x1280");
    EXPECT_GT(camera.maxX, wideLimit) << "a narrower view lets the camera further toward the sides";

    b.engine.renderer()->resizeWindow({2560, 1440});
    b.frames(2);
    const platform::Rect big = expectFitted(b, "2560x1440");
    EXPECT_NEAR(big.height, 2.0f * wide.height, 1.0f);
    EXPECT_NEAR(camera.maxX, wideLimit, 1e-4f) << "the same shape, the same rectangle";

    b.engine.renderer()->resizeWindow({1280, 720});
    b.frames(2);
    EXPECT_NEAR(expectFitted(b, "1280x720 again").height, wide.height, 0.5f);
}

} // namespace
