#include "BattleFixture.h"

#include "battle/MainHouseWall.h"
#include "content/Layers.h"

#include "platform/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

int tilesTagged(BattleFixture& b, const char* tag) {
    int n = 0;
    for (platform::Object* o : b.t.scene().findWithTag(tag)) {
        n += o->isPendingDestroy() ? 0 : 1;
    }
    return n;
}

BattleFixture::Parts baseOnly() {
    return {false, true, true};
}

TEST(BaseTest, BrickGroupByLevel) {
    struct Case {
        int level;
        const char* group;
    };
    for (const Case c : {Case{1, "HouseWall 0"}, Case{50, "HouseWall 0"}, Case{51, "HouseWall 1"},
                         Case{95, "HouseWall 1"}}) {
        BattleFixture b;
        b.startQuiet(c.level, baseOnly());
        b.t.frames(2); // the base, then its ring, get their first ticks
        platform::Object* group = b.t.scene().find(c.group);
        ASSERT_NE(group, nullptr) << "level " << c.level;
        EXPECT_FLOAT_EQ(group->transform().localScale().x, 0.4f);
        EXPECT_EQ(group->parent(), nullptr) << "the brick group is not a child of the ring";
        EXPECT_GT(tilesTagged(b, "Brick"), 0);
        EXPECT_EQ(tilesTagged(b, "Rock"), 0);
    }
}

// The ring's bricks stay inside the area every map keeps free for it, and none covers the base.
TEST(BaseTest, BricksFitTheRingsPlace) {
    for (int level : {50, 51}) {
        BattleFixture b;
        b.startQuiet(level, baseOnly());
        b.t.frames(2);
        for (platform::Object* brick : b.t.scene().findWithTag("Brick")) {
            const glm::vec2 at = brick->transform().position2();
            EXPECT_GE(at.x, -1.44f + 0.06f);
            EXPECT_LE(at.x, 1.44f - 0.06f);
            EXPECT_GE(at.y, -9.6f + 0.06f);
            EXPECT_LE(at.y, -8.4f - 0.06f);
            const bool overBase = std::abs(at.x) < 0.24f + 0.06f && std::abs(at.y + 9.12f) < 0.24f + 0.06f;
            EXPECT_FALSE(overBase) << at.x << ", " << at.y;
        }
    }
}

// What a shot meets coming down at the base: the ring's top edge, where its bricks are drawn (the
// group's scale reaches the colliders), then rock while armoured.
TEST(BaseTest, ShotsMeetTheRingWhereItIsDrawn) {
    BattleFixture b;
    GameManager& m = b.startQuiet(3, baseOnly());
    b.t.frames(2);
    const std::uint16_t walls = layers::brick | layers::rock;
    auto firstWall = [&](float x) {
        return b.t.scene().physics().rayCast({x, -7.0f}, {0.0f, -1.0f}, 3.0f, walls);
    };
    auto hit = firstWall(0.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Brick");
    EXPECT_NEAR(hit->point.y, -9.12f + 0.48f, 0.02f);
    hit = firstWall(0.42f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -9.12f + 0.48f, 0.02f);
    EXPECT_FALSE(firstWall(0.7f)) << "group 0 is one tile thick";
    m.BuildMainHouse();
    b.t.frames(2);
    hit = firstWall(0.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Rock");
    EXPECT_NEAR(hit->point.y, -9.12f + 0.48f, 0.02f);
}

TEST(BaseTest, RockRingHasTwelveTilesInItsPlaces) {
    BattleFixture b;
    GameManager& m = b.startQuiet(3, baseOnly());
    b.t.frames(2);
    m.BuildMainHouse();
    b.t.frames(1);
    EXPECT_EQ(tilesTagged(b, "Brick"), 0) << "the brick group goes";
    std::vector<glm::vec2> rocks;
    for (platform::Object* o : b.t.scene().findWithTag("Rock")) {
        rocks.push_back(o->transform().position2() - glm::vec2(0.0f, -9.12f));
    }
    ASSERT_EQ(rocks.size(), 12u);
    const float w = 0.24f;
    EXPECT_NEAR(rocks[0].x, -1.75f * w, 1e-4);
    EXPECT_NEAR(rocks[0].y, -0.5f * w, 1e-4);
    EXPECT_NEAR(rocks[3].x, -0.625f * w, 1e-4);
    EXPECT_NEAR(rocks[3].y, 1.5f * w, 1e-4);
    EXPECT_NEAR(rocks[11].x, 1.75f * w, 1e-4);
    EXPECT_NEAR(rocks[11].y, -1.5f * w, 1e-4);
}

// A second armour within 12 s keeps the rock until 12 s after it; then a whole new brick ring.
TEST(BaseTest, TwoArmoursWithinTwelveSeconds) {
    BattleFixture b;
    GameManager& m = b.startQuiet(3, baseOnly());
    b.t.frames(2);
    const int bricks = tilesTagged(b, "Brick");
    // A brick shot away stays away until a new ring is made.
    b.t.scene().findWithTag("Brick").front()->destroyNow();
    m.BuildMainHouse();
    b.seconds(6.0);
    m.BuildMainHouse();
    b.t.frames(1);
    EXPECT_EQ(tilesTagged(b, "Rock"), 24) << "another twelve at the same places";
    b.seconds(11.8);
    EXPECT_TRUE(b.base()->isRockBuilded);
    EXPECT_EQ(tilesTagged(b, "Brick"), 0);
    b.seconds(0.3);
    b.t.frames(2);
    EXPECT_FALSE(b.base()->isRockBuilded);
    EXPECT_EQ(tilesTagged(b, "Rock"), 0);
    EXPECT_EQ(tilesTagged(b, "Brick"), bricks);
}

// An armour that comes before a new ring's first tick (the frame after a rock ring ends, or the
// battle's second frame) still makes the ring whole rock: no brick group appears inside it, and none
// is left behind when the rock goes.
TEST(BaseTest, ArmourBeforeTheRingsFirstTickLeavesNoBricks) {
    BattleFixture b;
    GameManager& m = b.startQuiet(3, baseOnly());
    b.t.frames(2);
    const int bricks = tilesTagged(b, "Brick");
    m.BuildMainHouse();
    b.seconds(12.0);
    b.t.frames(1);
    ASSERT_FALSE(b.base()->isRockBuilded);
    m.BuildMainHouse(); // the new brick ring has not had its first tick yet
    b.t.frames(2);
    EXPECT_EQ(tilesTagged(b, "Brick"), 0);
    EXPECT_EQ(tilesTagged(b, "Rock"), 12);
    b.seconds(12.5);
    EXPECT_EQ(tilesTagged(b, "Rock"), 0);
    EXPECT_EQ(tilesTagged(b, "Brick"), bricks) << "one brick group, not two";
}

TEST(BaseTest, RockTimeStandsStillWhilePaused) {
    BattleFixture b;
    GameManager& m = b.startQuiet(3, baseOnly());
    b.t.frames(2);
    m.BuildMainHouse();
    b.seconds(6.0);
    m.PauseGame();
    b.seconds(10.0);
    m.UnPauseGame();
    EXPECT_TRUE(b.base()->isRockBuilded);
    b.seconds(6.2);
    EXPECT_FALSE(b.base()->isRockBuilded);
}

} // namespace
