#include "support/TestEngine.h"

#include "combat/Bot.h"
#include "content/GameScenes.h"
#include "content/MapData.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using content::MapCell;
using content::TileKind;

std::string readMap(int level) {
    const char* assets = std::getenv("BRICKFORT_ASSETS");
    const auto path = std::filesystem::path(assets ? assets : "assets") / "maps" /
                      ("map_" + std::to_string(level) + ".tmj");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool stops(TileKind kind, bool hard) {
    return kind == TileKind::Rock || kind == TileKind::Water || kind == TileKind::Frame ||
           (!hard && kind == TileKind::Brick);
}

// Whether a wall lies on the straight line from `from` (exclusive) toward `to` (exclusive).
bool walled(const content::MapData& map, MapCell from, MapCell to, bool hard) {
    const MapCell step{to.col > from.col   ? 1
                       : to.col < from.col ? -1
                                           : 0,
                       to.row > from.row   ? 1
                       : to.row < from.row ? -1
                                           : 0};
    for (MapCell c{from.col + step.col, from.row + step.row}; !(c == to);
         c = {c.col + step.col, c.row + step.row}) {
        if (stops(map.at(c), hard)) {
            return true;
        }
    }
    return false;
}

// A new player's first ten battles: no enemy sees the base down a long column from the top or along
// a bottom row from a side of the map; only from the pockets beside it. Level 2 covers it in brick
// (its rocks are the guide's), the others in rock.
TEST(FirstBattles, TheBaseIsCoveredFromTheLongLines) {
    constexpr int baseLeft = 35, baseRight = 46, baseTop = 76, baseBottom = 80;
    for (int level = 1; level <= 10; ++level) {
        const auto loaded = content::loadMap(readMap(level), "map_" + std::to_string(level));
        ASSERT_TRUE(loaded.faults.empty()) << level;
        const bool hard = level != 2;
        for (int col = baseLeft; col <= baseRight; ++col) {
            EXPECT_TRUE(walled(loaded.map, {col, 0}, {col, baseTop}, hard))
                << "level " << level << " col " << col;
        }
        for (int row = baseTop; row <= baseBottom; ++row) {
            EXPECT_TRUE(walled(loaded.map, {0, row}, {baseLeft - 4, row}, hard))
                << "level " << level << " row " << row;
            EXPECT_TRUE(walled(loaded.map, {81, row}, {baseRight, row}, hard))
                << "level " << level << " row " << row;
        }
    }
}

// The seconds until an enemy tank first stands inside the camera's view, or -1 within `limit`.
double firstSighting(int level, double limit) {
    testing_support::TempDir dir;
    platform::Engine engine(
        testing_support::TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 7));
    content::GameStart start;
    start.level = level;
    start.difficulty = "easy";
    content::registerGameScenes(engine, start);
    engine.loadSceneNow("Boot");
    engine.stepFrames(2);
    const glm::vec2 screen(engine.screenSize());
    for (int frame = 0; frame < static_cast<int>(limit * 60.0); ++frame) {
        engine.stepFrame();
        const platform::Camera* camera = platform::Camera::main(engine.scene());
        if (!camera) {
            continue;
        }
        const glm::vec2 centre = camera->transform().position2();
        const glm::vec2 half(camera->orthographicSize() * screen.x / screen.y, camera->orthographicSize());
        for (const Bot* bot : engine.scene().findObjectsOfType<Bot>()) {
            const glm::vec2 d = glm::abs(bot->transform().position2() - centre);
            if (bot->object().activeInHierarchy() && d.x < half.x && d.y < half.y) {
                return frame / 60.0;
            }
        }
    }
    return -1.0;
}

// Enemies show up on the screen within the first seconds, so a new player sees what comes at the base.
TEST(FirstBattles, AnEnemyIsOnScreenWithinTheFirstSeconds) {
    for (int level = 1; level <= 10; ++level) {
        const double seen = firstSighting(level, 6.0);
        EXPECT_GE(seen, 0.0) << "level " << level << ": no enemy on screen in the first 6 s";
        std::cout << "level " << level << ": first enemy on screen after " << seen << " s\n";
    }
}

} // namespace
