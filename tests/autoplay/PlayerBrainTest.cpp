#include "autoplay/PlayerBrain.h"
#include "autoplay/BaseWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using autoplay::BattleView;
using autoplay::Cell;

// An open 82 x 82 battle: the frame round it, the base where every map has it, nothing else.
BattleView openBattle() {
    BattleView v;
    v.width = v.height = 82;
    v.cells.assign(82 * 82, Cell::Empty);
    for (int i = 0; i < 82; ++i) {
        for (const auto& [c, r] : {std::pair{i, 0}, std::pair{i, 81}, std::pair{0, i}, std::pair{81, i}}) {
            v.cells[static_cast<std::size_t>(r * 82 + c)] = Cell::Frame;
        }
    }
    v.base = glm::vec2(0.0f, -9.12f);
    for (float dx : {-0.12f, 0.12f}) {
        for (float dy : {-0.12f, 0.12f}) {
            v.cells[static_cast<std::size_t>(v.rowOf(-9.12f + dy) * 82 + v.colOf(dx))] = Cell::Base;
        }
    }
    v.enemiesLeft = 5;
    return v;
}

void put(BattleView& v, glm::vec2 at, Cell cell) {
    v.cells[static_cast<std::size_t>(v.rowOf(at.y) * v.width + v.colOf(at.x))] = cell;
}

void placePlayer(BattleView& v, glm::vec2 at, glm::vec2 facing) {
    v.player.present = true;
    v.player.position = v.player.stepEnd = at;
    v.player.facing = facing;
}

// The fire button is held unless the shot would fly into the base, however far down its line the
// base is: a shot crosses the whole map, and a lane checked only part of the way let the computer
// player shoot its own base from the top half of the map.
TEST(PlayerBrain, HoldsFireOnlyOnALaneThatEndsInItsOwnBase) {
    struct Case {
        const char* what;
        glm::vec2 at, facing;
        bool fires;
    };
    for (const Case& c : {Case{"down the base's column from 64 cells up", {-0.12f, 6.0f}, {0, -1}, false},
                          Case{"along the base's row from the left", {-3.0f, -9.0f}, {1, 0}, false},
                          Case{"up the map, away from the base", {5.0f, 0.0f}, {0, 1}, true},
                          Case{"down a column beside the base", {5.0f, 0.0f}, {0, -1}, true}}) {
        BattleView v = openBattle();
        placePlayer(v, c.at, c.facing);
        autoplay::PlayerBrain brain;
        EXPECT_EQ(brain.decide(v).fire, c.fires) << c.what;
    }
}

TEST(PlayerBrain, HoldsFireWhenTheTurnItMakesFacesTheBase) {
    // Up the base's column, facing up: the guard post below it is where it goes, and the step down
    // turns its gun to the base in the same frame as the shot.
    BattleView v = openBattle();
    placePlayer(v, {-0.12f, -2.0f}, {0, 1});
    autoplay::PlayerBrain brain;
    const autoplay::Controls c = brain.decide(v);
    ASSERT_EQ(c.steer, autoplay::Steer::Down);
    EXPECT_FALSE(c.fire);
}

// A shot coming down a lane just beside the tank's middle is left by a step away from the lane,
// not across it (the first version stepped the wrong way and was hit at the corner).
TEST(PlayerBrain, StepsAwayFromTheMiddleOfAShotsLane) {
    for (const float offset : {-0.1f, 0.1f}) {
        BattleView v = openBattle();
        const glm::vec2 me{5.04f, 0.12f};
        placePlayer(v, me, {0, 1});
        v.shots.push_back({me + glm::vec2(offset, 2.0f), {0.0f, -6.0f}});
        autoplay::PlayerBrain brain;
        EXPECT_EQ(brain.decide(v).steer, offset < 0.0f ? autoplay::Steer::Right : autoplay::Steer::Left)
            << "shot " << offset << " beside the middle";
    }
}

TEST(BaseWatch, AnEnemyOnTheBasesLinesAndTheWallLeftBetween) {
    struct Case {
        const char* what;
        glm::vec2 enemy, facing;
        std::optional<glm::vec2> wall;
        Cell kind;
        std::optional<int> bricks; ///< none: no threat
        bool facingBase;
    };
    const Case cases[] = {
        {"up the open column, facing down", {-0.12f, 3.0f}, {0, -1}, {}, Cell::Empty, 0, true},
        {"up the column behind a brick",
         {-0.12f, 3.0f},
         {0, 1},
         glm::vec2(-0.12f, 0.0f),
         Cell::Brick,
         1,
         false},
        {"up the column behind rock",
         {-0.12f, 3.0f},
         {0, -1},
         glm::vec2(-0.12f, 0.0f),
         Cell::Rock,
         {},
         false},
        {"over water", {-0.12f, 3.0f}, {0, -1}, glm::vec2(-0.12f, 0.0f), Cell::Water, 0, true},
        {"in the base's row, left", {-4.0f, -9.1f}, {1, 0}, {}, Cell::Empty, 0, true},
        {"off every line", {3.0f, 3.0f}, {0, -1}, {}, Cell::Empty, {}, false},
    };
    for (const Case& c : cases) {
        BattleView v = openBattle();
        v.enemies.push_back({c.enemy, false, c.facing});
        if (c.wall) {
            put(v, *c.wall, c.kind);
        }
        const auto threats = autoplay::BaseWatch::threats(v);
        ASSERT_EQ(threats.size(), c.bricks ? 1u : 0u) << c.what;
        if (c.bricks) {
            EXPECT_EQ(threats[0].bricks, *c.bricks) << c.what;
            EXPECT_EQ(threats[0].facing, c.facingBase) << c.what;
        }
    }
}

} // namespace
