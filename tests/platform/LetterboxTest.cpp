#include "platform/Letterbox.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TempDir.h"
#include "platform/Transform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;
using platform::Image;

TEST(LetterboxTest, ANarrowScreenGetsACentredBandOfTheNarrowestShape) {
    struct Case {
        glm::ivec2 drawable;
        float aspect;
        glm::ivec4 band;
    };
    const Case cases[] = {
        {{1280, 720}, 4.0f / 3.0f, {0, 0, 1280, 720}},  // wide enough: the whole screen
        {{1024, 768}, 4.0f / 3.0f, {0, 0, 1024, 768}},  // exactly 4:3, not a pixel of bar
        {{720, 1280}, 4.0f / 3.0f, {0, 370, 720, 540}}, // portrait: 4:3 across the middle
        {{1000, 1000}, 4.0f / 3.0f, {0, 125, 1000, 750}},
        {{720, 1280}, 0.0f, {0, 0, 720, 1280}}, // no narrowest shape: never boxed
        {{0, 0}, 4.0f / 3.0f, {0, 0, 0, 0}},    // a minimised window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::letterbox(c.drawable, c.aspect), c.band) << c.drawable.x << "x" << c.drawable.y;
    }
}

// A portrait window shows the world in a 4:3 band with black bars above and below; the camera's
// view fills the band, not the window, and the window follows a resize at once.
TEST(LetterboxTest, APortraitWindowDrawsInABandBetweenBlackBarsAndFollowsAResize) {
    platform::test::TempDir dir;
    Image atlas(4, 4, Color::bytes(255, 255, 0));
    std::filesystem::create_directories(dir / "assets/atlas");
    atlas.savePng(dir / "assets/atlas/atlas.png");
    dir.write("assets/atlas/atlas.json",
              R"({"pixelsPerUnit": 4, "sprites": {"tank": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    auto config =
        testing_support::TestEngine::makeConfig(dir / "data", platform::EngineConfig::Video::Offscreen, 1);
    std::filesystem::create_directories(config.dataDir);
    config.assetsDir = dir / "assets";
    config.windowWidth = 120;
    config.windowHeight = 160;
    config.narrowestAspect = 4.0f / 3.0f;
    platform::Engine engine(config);
    ASSERT_NE(engine.renderer(), nullptr);
    platform::Object& cam = engine.scene().createObject("camera");
    cam.setTag("MainCamera");
    cam.addComponent<platform::Camera>(1.5f).setBackground(Color::bytes(10, 20, 30));
    platform::Object& tank = engine.scene().createObject("tank");
    auto& sprite = tank.addComponent<platform::SpriteRenderer>();
    sprite.setSprite("tank");
    sprite.setSizeOverride(glm::vec2(0.5f));

    EXPECT_EQ(engine.screenSize(), glm::ivec2(120, 90));
    const auto file = dir / "shot.png";
    engine.renderer()->requestScreenshot(file);
    engine.stepFrame();
    auto shot = Image::load(file);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width(), 120) << "the picture is the whole window, bars and all";
    ASSERT_EQ(shot->height(), 160);
    const Image::Pixel black{0, 0, 0, 255}, sky{10, 20, 30, 255}, yellow{255, 255, 0, 255};
    EXPECT_EQ(shot->at(60, 10), black) << "bar above";
    EXPECT_EQ(shot->at(60, 150), black) << "bar below";
    EXPECT_EQ(shot->at(3, 40), sky) << "the band's top-left corner";
    EXPECT_EQ(shot->at(116, 120), sky) << "the band's bottom-right corner";
    // 90 band pixels for 3 units of view: the half-unit tank is 15 pixels wide at the band's centre.
    EXPECT_EQ(shot->at(60, 80), yellow);
    EXPECT_EQ(shot->at(60 + 9, 80), sky);

    engine.renderer()->resizeWindow({160, 120});
    EXPECT_EQ(engine.screenSize(), glm::ivec2(160, 120)) << "wide again: the whole window";
    engine.renderer()->requestScreenshot(file);
    engine.stepFrame();
    shot = Image::load(file);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 160);
    EXPECT_EQ(shot->at(80, 2), sky) << "no bar left behind";
    EXPECT_EQ(shot->at(80, 60), yellow);
}

} // namespace
