/*
 * Builds maps into a test engine's scene and compares the objects that appear with the tile data
 * behind them. The first test reads map 7 twice, once as plain data for the expected counts and
 * once through buildMap, so the two results check each other. The others cover a level without a
 * map file and the grid's debug lines, which are read after a frame has been stepped.
 */
#include "content/MapBuilder.h"
#include "battle/Brick.h"
#include "battle/Forest.h"
#include "battle/Grid.h"
#include "battle/MapGame.h"
#include "battle/Rock.h"
#include "battle/Sea.h"
#include "content/MapData.h"
#include "platform/BoxCollider.h"
#include "platform/DebugDraw.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

namespace {

int countOf(const content::MapData& map, content::TileKind kind) {
    return static_cast<int>(std::count(map.cells.begin(), map.cells.end(), kind));
}

} // namespace

TEST(MapBuilder, LaysOneObjectPerTileWithItsMarkerTagAndCollider) {
    TestEngine t;
    const auto text = t.engine.resources().loadText("maps/map_7.tmj");
    // The text is dereferenced on the next line, so a missing asset has to end the test here.
    ASSERT_TRUE(text);
    const content::MapData map = content::loadMap(*text, "map_7.tmj").map;
    content::buildMap(t.scene(), 7);

    EXPECT_EQ(static_cast<int>(t.scene().findObjectsOfType<Brick>().size()),
              countOf(map, content::TileKind::Brick));
    EXPECT_EQ(static_cast<int>(t.scene().findObjectsOfType<Rock>().size()),
              countOf(map, content::TileKind::Rock));
    EXPECT_EQ(static_cast<int>(t.scene().findObjectsOfType<Sea>().size()),
              countOf(map, content::TileKind::Water));
    EXPECT_EQ(static_cast<int>(t.scene().findObjectsOfType<Forest>().size()),
              countOf(map, content::TileKind::Forest));
    // Frame tiles are counted by their tag alone, so the builder and this test must agree on the
    // exact string.
    EXPECT_EQ(static_cast<int>(t.scene().findWithTag("khung").size()),
              countOf(map, content::TileKind::Frame));
    EXPECT_EQ(t.scene().findWithTag("Brick").size(), t.scene().findObjectsOfType<Brick>().size());

    // Forest only hides; water stops tanks but not shots; walls stop both.
    EXPECT_EQ(t.scene().findObjectOfType<Forest>()->object().getComponent<platform::BoxCollider>(), nullptr);
    EXPECT_TRUE(t.scene().findObjectOfType<Brick>()->object().getComponent<platform::BoxCollider>());

    MapGame* game = t.scene().findObjectOfType<MapGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->sizeWidth, 82);
    EXPECT_FLOAT_EQ(game->titleWidth, 0.24f);
    // The array holds pointers to the members, so each check looks at the reference stored in the
    // game itself and not at a copy.
    for (const auto* spawn : {&game->playerSpawnPoint, &game->botSpwanPoint_1, &game->botSpwanPoint_5}) {
        ASSERT_TRUE(*spawn);
    }
    const auto* player = map.find("player");
    EXPECT_FLOAT_EQ(game->playerSpawnPoint->transform().position2().x, player->x);
    EXPECT_FLOAT_EQ(game->playerSpawnPoint->transform().position2().y, player->y);
}

TEST(MapBuilder, AMissingMapGivesAnEmptyFramedMapAndSaysSo) {
    TestEngine t;
    content::buildMap(t.scene(), 96);
    EXPECT_TRUE(t.engine.log().contains("map_96.tmj: missing"));
    // A ring around 82x82 tiles has 4 * 82 = 328 tiles less the 4 corners counted twice, which
    // gives 324 = 4 * 81.
    EXPECT_EQ(t.scene().findWithTag("khung").size(), 4u * 81u);
    EXPECT_TRUE(t.scene().findObjectsOfType<Brick>().empty());
    MapGame* game = t.scene().findObjectOfType<MapGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->playerSpawnPoint);
    EXPECT_TRUE(game->botSpwanPoint_3);
}

// The shipped game has no grid, whatever is pressed; a debug run shows it and G switches it.
TEST(MapBuilder, GridDrawsItsCellLinesOnlyInADebugRun) {
    // Each pass has its own directory and engine, so the grid's on or off state can't carry over
    // from one run to the other.
    for (const bool debug : {false, true}) {
        testing_support::TempDir dir;
        platform::EngineConfig config =
            TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 1);
        config.debugViews = debug;
        platform::Engine engine(config);
        content::buildMap(engine.scene(), 7);
        auto& lines = engine.scene().service<platform::DebugDraw>();
        // 19.68 units in cells of 0.48: 42 lines each way.
        const std::size_t grid = debug ? 2u * 42u : 0u;
        engine.stepFrame();
        EXPECT_EQ(lines.lines().size(), grid) << "debug " << debug;
        // Press and release are both queued before the next frame, and the press must still count.
        // The release also makes the push further down a new press.
        engine.input().pushKey(Grid::toggleKey, true);
        engine.input().pushKey(Grid::toggleKey, false);
        engine.stepFrames(2); // without video, a frame's lines are dropped once the next frame has passed
        EXPECT_TRUE(lines.lines().empty()) << "G switched it off";
        engine.input().pushKey(Grid::toggleKey, true);
        engine.stepFrame();
        EXPECT_EQ(lines.lines().size(), grid) << "G switched it on again in a debug run only";
    }
}
