/*
 * Checks that the debug views are in a game scene only when the config asks for them, and that the
 * collider view draws the right lines. Both tests build an engine from a temporary folder and a
 * config with its debug flag set, then step frames by hand and look at the scene or at the
 * collected lines.
 */
#include "support/TestEngine.h"

#include "content/GameScenes.h"
#include "platform/BoxCollider.h"
#include "platform/DebugDraw.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "screens/ColliderView.h"
#include "screens/FPSDisplay.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

platform::EngineConfig configWithDebug(const TempDir& dir, bool debug) {
    platform::EngineConfig config =
        TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 1);
    config.debugViews = debug;
    return config;
}

// Every scene of the game gets the readout and the outlines in a debug run, and none without.
TEST(DebugViews, EveryGameSceneCarriesThemOnlyInADebugRun) {
    for (const bool debug : {false, true}) {
        for (const char* name : {"Menu", "LevelPick", "GameOver", "Endless", "Map 1"}) {
            // Declared before the engine, so it is destroyed after it and the folder outlives its
            // user.
            TempDir dir;
            platform::Engine engine(configWithDebug(dir, debug));
            content::registerGameScenes(engine, {});
            ASSERT_TRUE(engine.loadSceneNow(name)) << name;
            engine.stepFrame();
            EXPECT_EQ(engine.scene().findObjectOfType<FPSDisplay>() != nullptr, debug) << name;
            EXPECT_EQ(engine.scene().findObjectOfType<ColliderView>() != nullptr, debug) << name;
        }
    }
}

// Four sides for each box that is in the world, once its key has switched the view on.
TEST(DebugViews, TheColliderViewOutlinesTheBoxesInTheWorld) {
    TempDir dir;
    platform::Engine engine(configWithDebug(dir, true));
    platform::Scene& scene = engine.scene();
    scene.createObject("Views").addComponent<ColliderView>();
    platform::Object& solid = scene.createObject("Solid");
    solid.transform().setLocalPosition({2.0f, 1.0f, 0.0f});
    solid.addComponent<platform::BoxCollider>(platform::BoxColliderDef{{2.0f, 4.0f}, {0.0f, 0.0f}, false});
    scene.createObject("Sensor").addComponent<platform::BoxCollider>(
        platform::BoxColliderDef{{1.0f, 1.0f}, {0.0f, 0.0f}, true});
    scene.createObject("Off").addComponent<platform::BoxCollider>().setEnabled(false);
    auto& lines = scene.service<platform::DebugDraw>();

    engine.stepFrame();
    EXPECT_TRUE(lines.lines().empty()) << "off until its key is pressed";
    engine.input().pushKey(ColliderView::toggleKey, true);
    engine.stepFrame();
    // Two enabled boxes with four sides each make 8 lines, and the disabled one adds none. This
    // check has to stop the test when it fails, since the lines are indexed below.
    ASSERT_EQ(lines.lines().size(), 8u);
    EXPECT_EQ(lines.lines()[0].from, glm::vec2(1.0f, -1.0f));
    EXPECT_EQ(lines.lines()[0].to, glm::vec2(3.0f, -1.0f));
    EXPECT_EQ(lines.lines()[2].from, glm::vec2(3.0f, 3.0f));
    EXPECT_EQ(lines.lines()[4].color, ColliderView().sensorColor);
}

} // namespace
