// A battle frame drawn as the game draws it (tiles from their cached pictures, the blended parts
// blended without SDL where SDL's software renderer would blend them) is the very picture SDL draws
// of every sprite and every part of the screen one by one: over the map, the tanks, the wood, the
// radar, the stage card fading out and the controls.
#include "content/GameScenes.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(BattlePicture, DrawnAsTheGameDrawsItIsSdlsPictureByteForByte) {
    testing_support::TempDir dir;
    platform::EngineConfig config =
        testing_support::TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::Offscreen, 1);
    platform::Engine engine(config);
    ASSERT_NE(engine.renderer(), nullptr);
    content::GameStart start;
    start.level = 95;
    start.difficulty = "hard";
    ASSERT_TRUE(content::registerGameScenes(engine, start));
    engine.loadSceneNow("Boot");
    engine.input().pushKey("Up", true);
    platform::Renderer& renderer = *engine.renderer();
    auto shot = [&](const std::string& name) {
        const auto file = dir.path() / (name + ".png");
        renderer.requestScreenshot(file);
        renderer.draw(engine.scene());
        EXPECT_TRUE(renderer.lastScreenshotOk());
        if (const char* keep = std::getenv("BRICKFORT_TEST_SHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / ("battle-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        const auto image = platform::Image::load(file);
        return image ? *image : platform::Image(1, 1);
    };
    // The stage card shows for 2.2 s and then fades; the player drives into the map meanwhile.
    for (const int frames : {60, 100, 240}) {
        SCOPED_TRACE(testing::Message() << "after " << frames << " more frames");
        engine.stepFrames(frames);
        const platform::Image game = shot("game");
        EXPECT_GT(renderer.stats().directBlends, 10);
        renderer.setDirectBlending(false);
        const platform::Image bySdl = shot("sdl");
        renderer.setStaticCache(false);
        const platform::Image naive = shot("naive");
        renderer.setStaticCache(true);
        renderer.setDirectBlending(true);
        EXPECT_EQ(renderer.stats().directBlends, 0);
        EXPECT_EQ(game.rgba(), bySdl.rgba());
        EXPECT_EQ(game.rgba(), naive.rgba());
    }
}

} // namespace
