/*
 * Checks the camera that follows the player inside a rectangle and the backdrop that is scaled to
 * the camera's view. The clamp tests set up a bare scene with a player and a camera, step frames
 * and compare positions. The backdrop test builds its own engine, because the window's shape has
 * to be in the config before the engine is made.
 */
#include "support/TestEngine.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "screens/BGScaler.h"
#include "screens/CameraPlayer.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

struct ClampCase {
    glm::vec4 limits; ///< minX, minY, maxX, maxY
    glm::vec2 player;
    glm::vec2 camera;
};

class CameraClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(CameraClamp, TheCameraFollowsThePlayerInsideItsRectangle) {
    const ClampCase& c = GetParam();
    TestEngine t;
    platform::Object& player = t.scene().createObject("Player");
    player.transform().setPosition({c.player, 0.0f});
    platform::Object& camera = t.scene().createObject("Main Camera");
    camera.transform().setPosition({0.0f, 0.0f, -10.0f});
    auto& follow = camera.addComponent<CameraPlayer>();
    follow.minX = c.limits.x;
    follow.minY = c.limits.y;
    follow.maxX = c.limits.z;
    follow.maxY = c.limits.w;
    t.frames(1);
    // The test never assigns the player to the follow component, so this shows that it finds the
    // object by itself.
    EXPECT_EQ(follow.Player.get(), &player);
    EXPECT_EQ(camera.transform().position(), glm::vec3(c.camera, -10.0f));
}

// In the first case the player at (8, -10) is outside on both axes, so the camera is held at x 5
// and y -3.
INSTANTIATE_TEST_SUITE_P(Cases, CameraClamp,
                         ::testing::Values(ClampCase{{-5, -3, 5, 3}, {8, -10}, {5, -3}},
                                           ClampCase{{-5, -3, 5, 3}, {-1.5f, 2.5f}, {-1.5f, 2.5f}},
                                           ClampCase{{-5, -3, 5, 3}, {-9, 4}, {-5, 3}},
                                           // a minimum above its maximum: the maximum wins
                                           ClampCase{{2, 1, 1, 0}, {0, 0}, {1, 0}}));

TEST(CameraClamp, FollowsTheTankAsItMoves) {
    TestEngine t;
    platform::Object& player = t.scene().createObject("Player");
    platform::Object& camera = t.scene().createObject("Main Camera");
    auto& follow = camera.addComponent<CameraPlayer>();
    follow.minX = -5;
    follow.maxX = 5;
    t.frames(1);
    player.transform().setPosition({3.0f, 7.0f, 0.0f});
    t.frames(1);
    // Only the x limits were set, so x follows to 3 while y stays at 0 although the player is at
    // 7.
    EXPECT_EQ(camera.transform().position2(), glm::vec2(3.0f, 0.0f));
}

TEST(Backdrop, APortraitScreenStretchesTheBackdropToTheCameraView) {
    testing_support::TempDir dir;
    platform::EngineConfig config =
        TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 1);
    config.windowWidth = 1080;
    config.windowHeight = 1920;
    platform::Engine engine(config);
    platform::Object& camera = engine.scene().createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<platform::Camera>(10.0f);
    platform::Object& backdrop = engine.scene().createObject("Backdrop");
    backdrop.transform().setLocalScale({1.0f, 1.0f, 3.0f});
    backdrop.addComponent<platform::SpriteRenderer>("panel").setSizeOverride(glm::vec2(20.0f));
    backdrop.addComponent<BGScaler>();
    engine.stepFrame();
    const glm::vec3 scale = backdrop.transform().localScale();
    // A camera size of 10 is half the view's height, so the view is 20 high and 20 * 1080 / 1920 =
    // 11.25 wide. The backdrop is 20 by 20, which gives 11.25 / 20 = 0.5625 across and 1 upwards,
    // while z keeps its 3.
    EXPECT_NEAR(scale.x, 0.5625f, 1e-5f);
    EXPECT_NEAR(scale.y, 1.0f, 1e-5f);
    EXPECT_EQ(scale.z, 3.0f);
    engine.stepFrame(); // once only
    EXPECT_EQ(backdrop.transform().localScale(), scale);
}

} // namespace
