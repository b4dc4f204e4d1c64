#include "CombatFixture.h"

#include "combat/Heading.h"
#include "content/ShotTemplates.h"
#include "platform/Body.h"

using namespace combat_test;

namespace {

class ShotTest : public CombatFixture {
protected:
    /// The player's tank at the origin, facing up, in play.
    Player& gunner() {
        Player& p = player({0.0f, 0.0f});
        appear();
        return p;
    }
    /// An enemy shot flying along `heading` from `at`, as an enemy tank fires it.
    void enemyShot(glm::vec2 at, std::string_view h) {
        platform::Object& o =
            scene().instantiate(content::enemyShotTemplate(), {glm::vec3(at, 0.0f), heading::rotation(h)});
        o.getComponent<platform::Body>()->setVelocity(heading::vector(h) * 6.0f);
    }
    bool alive(const platform::Handle<platform::Object>& o) const { return o && !o->isPendingDestroy(); }
};

struct TileCase {
    const char* name;
    bool byPlayer;
    const char* tag;
    std::uint16_t layer;
    int tankLevel;
    bool broken;
};

class ShotTileTest : public ShotTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(ShotTileTest, WhatAShotBreaks) {
    const TileCase& c = GetParam();
    Player& p = gunner();
    p.tankLevel = c.tankLevel;
    const auto hit = wall(c.tag, {0.0f, 1.0f}, c.layer).handle();
    const auto beside = wall(c.tag, {tile, 1.0f}, c.layer).handle();
    if (c.byPlayer) {
        p.fire();
    } else {
        enemyShot({0.0f, 0.4f}, heading::up);
    }
    seconds(0.4);
    EXPECT_EQ(!hit, c.broken) << "the tile the shot meets";
    if (c.byPlayer) {
        EXPECT_EQ(!beside, c.broken) << "the player's blast reaches the tile beside it";
    }
    EXPECT_EQ(countNamed("Bullet") + countNamed("BotBullet"), std::string(c.tag) == "Water" ? 1 : 0)
        << "every contact bursts a shot; water meets none";
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, ShotTileTest,
    ::testing::Values(TileCase{"playerBreaksBrick", true, "Brick", layers::brick, 1, true},
                      TileCase{"levelThreeLeavesRock", true, "Rock", layers::rock, 3, false},
                      TileCase{"levelFourBreaksRock", true, "Rock", layers::rock, 4, true},
                      TileCase{"playerPassesWater", true, "Water", layers::water, 4, false},
                      TileCase{"enemyBreaksBrick", false, "Brick", layers::brick, 1, true},
                      TileCase{"enemyNeverBreaksRock", false, "Rock", layers::rock, 1, false},
                      TileCase{"enemyPassesWater", false, "Water", layers::water, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An enemy shot that meets two bricks in one step, on the seam between them, breaks both: it goes
// only at the end of the frame, and every contact before then is handled. (Its blast breaks
// nothing, so only the shot can have broken them.)
TEST_F(ShotTest, AnEnemyShotMeetingTwoBricksAtOnceBreaksBoth) {
    const auto one = wall("Brick", {-0.12f, 1.5f}, layers::brick).handle();
    const auto two = wall("Brick", {0.12f, 1.5f}, layers::brick).handle();
    enemyShot({0.0f, 0.5f}, heading::up);
    seconds(0.5);
    EXPECT_FALSE(one);
    EXPECT_FALSE(two);
    EXPECT_EQ(countNamed("BotBullet"), 0);
}

TEST_F(ShotTest, PlayerAndEnemyShotsCancelEachOther) {
    Player& p = gunner();
    enemyShot({0.0f, 2.5f}, heading::down);
    p.fire();
    bool bothBlasts = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        bothBlasts = bothBlasts || (countNamed("BulletExplore") == 1 && countNamed("BulletExploreBot") == 1);
    }
    EXPECT_EQ(countNamed("Bullet"), 0);
    EXPECT_EQ(countNamed("BotBullet"), 0);
    EXPECT_TRUE(bothBlasts) << "each shot bursts into its own blast";
    EXPECT_TRUE(p.enabled()) << "the enemy shot never reached the tank";
}

TEST_F(ShotTest, ThePlayersOwnShotReachesTheBase) {
    Player& p = gunner();
    MessageProbe& base = probe("MainHouse", "Explore", {0.0f, 1.5f}, layers::base, {0.48f, 0.48f});
    p.fire();
    seconds(0.5);
    EXPECT_EQ(base.received, 2) << "the shot's first contact, then its blast's";
}

// The base's rock ring is one tile thick with a 0.06 gap inside. A shot is found touching the rock
// after a step that may have carried it most of the way in, and delivered a step later still; a
// blast made where it is by then reaches through to the base. Every phase of the step is tried.
TEST_F(ShotTest, ThePlayersShotNeverReachesTheBaseThroughItsRockRing) {
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE("rock moved on by " + std::to_string(phase) + " of six parts of a step");
        const float rockY = 1.0f + 0.03f * static_cast<float>(phase);
        Player& p = gunner();
        const auto rock = wall("Rock", {0.0f, rockY}, layers::rock).handle();
        MessageProbe& base = probe("MainHouse", "Explore", {0.0f, rockY + tile * 0.5f + 0.06f + 0.24f},
                                   layers::base, {0.48f, 0.48f});
        p.fire();
        seconds(0.5);
        EXPECT_EQ(base.received, 0);
        EXPECT_TRUE(rock);
        EXPECT_EQ(countNamed("Bullet"), 0) << "the shot burst on the rock";
        p.object().destroyNow();
        rock->destroyNow();
        base.object().destroyNow();
        frames(1);
    }
}

TEST_F(ShotTest, AnEnemyShotBurstsHarmlesslyOnAnotherEnemy) {
    Bot& b = bot(1, {0.0f, 0.0f});
    seconds(1.1);
    b.clocked();
    enemyShot({0.0f, 1.2f}, heading::down);
    seconds(0.4);
    EXPECT_EQ(countNamed("BotBullet"), 0);
    EXPECT_FLOAT_EQ(b.live, 1.0f);
    EXPECT_FALSE(b.object().isPendingDestroy());
}

TEST_F(ShotTest, AnEnemyShotKillsTheUnshieldedPlayerOnce) {
    Player& p = gunner();
    p.isShieldOn = false;
    MessageProbe& base = probe("MainHouse", "Explore", {0.0f, -0.25f}, layers::base, {0.48f, 0.05f});
    enemyShot({0.0f, 1.0f}, heading::down);
    seconds(0.3);
    EXPECT_FALSE(p.enabled()) << "hit";
    EXPECT_EQ(base.received, 0) << "one delivery per shot, to the first of the tank and the base";
}

TEST_F(ShotTest, TwoTanksMetInOneStepOnlyTheFirstIsHit) {
    Player& p = gunner();
    MessageProbe& left = probe("Bot", "GetShooted", {-0.12f, 1.2f}, layers::enemyTank, {0.3f, 0.4f});
    MessageProbe& right = probe("Bot", "GetShooted", {0.12f, 1.2f}, layers::enemyTank, {0.3f, 0.4f});
    p.fire();
    int blasts = 0;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        blasts = std::max(blasts, countNamed("BulletExplore"));
    }
    ASSERT_GE(blasts, 1);
    // Each blast reaches both tanks; of the shot's own contacts only the first is delivered.
    EXPECT_EQ(left.received + right.received - 2 * blasts, 1);
}

TEST_F(ShotTest, ABlastHitsEveryTankItTouches) {
    gunner();
    MessageProbe& a = probe("Bot", "GetShooted", {-0.1f, 1.0f}, layers::enemyTank, {0.1f, 0.1f});
    MessageProbe& b = probe("Bot", "GetShooted", {0.1f, 1.0f}, layers::enemyTank, {0.1f, 0.1f});
    scene().instantiate(content::playerBlastTemplate(), {glm::vec3(0.0f, 1.0f, 0.0f)});
    seconds(0.3);
    EXPECT_EQ(a.received, 1) << "no first-contact rule for a blast";
    EXPECT_EQ(b.received, 1);
}

// The blast of a player's shot is a further hit: a tank met squarely takes the shot's hit and the
// blast's, and a tank beside the brick a shot breaks takes the blast's.
struct BlastReachCase {
    const char* name;
    bool brickInFront;
    glm::vec2 tankAt;
    int hits;
};

class BlastReachTest : public ShotTest, public ::testing::WithParamInterface<BlastReachCase> {};

TEST_P(BlastReachTest, HitsTheTanksItTouches) {
    const BlastReachCase& c = GetParam();
    Player& p = gunner();
    if (c.brickInFront) {
        wall("Brick", {0.0f, 1.0f}, layers::brick);
    }
    MessageProbe& target = probe("Bot", "GetShooted", c.tankAt, layers::enemyTank);
    p.fire();
    seconds(0.5);
    EXPECT_EQ(target.received, c.hits);
}

INSTANTIATE_TEST_SUITE_P(Tanks, BlastReachTest,
                         ::testing::Values(BlastReachCase{"squareHit", false, {0.0f, 1.2f}, 2},
                                           BlastReachCase{"squareHitOffCentre", false, {0.15f, 1.7f}, 2},
                                           BlastReachCase{"besideTheBrick", true, {0.12f + 0.2f, 1.0f}, 1},
                                           BlastReachCase{
                                               "clearOfTheBlast", true, {0.12f + 0.2f + 0.1f, 1.0f}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotTest, TheArmouredTankTakesFourSquareShots) {
    Player& p = gunner();
    Bot& b = bot(4, {0.0f, 1.5f});
    seconds(1.1);
    const auto tank = b.object().handle();
    for (int shot = 1; shot <= 4; ++shot) {
        b.clocked(); // keeps it still and silent
        SCOPED_TRACE(shot);
        EXPECT_TRUE(alive(tank));
        p.fire();
        seconds(0.5);
    }
    EXPECT_FALSE(alive(tank));
}

// Two sensors closing head-on at 9 + 6 units a second move 0.30 a physics step, more than their
// own lengths: without their reach boxes about one pair in four stepped past each other. Every
// start offset over one step's closing, at every frame rate, must meet.
class HeadOnTest : public ShotTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeadOnTest, ShotsMeetingHeadOnAlwaysBothBurst) {
    t.engine.time().setTargetFrameRate(GetParam());
    Player& p = gunner();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const float start = 2.0f + 0.02f * static_cast<float>(i);
        enemyShot({0.0f, start}, heading::down);
        p.fire();
        float lowest = start;
        for (int f = 0; f < GetParam() && (countNamed("BotBullet") + countNamed("Bullet")) > 0; ++f) {
            frames(1);
            if (const platform::Object* e = scene().find("BotBullet"); e && !e->isPendingDestroy()) {
                lowest = std::min(lowest, e->transform().position2().y);
            }
        }
        EXPECT_EQ(countNamed("Bullet"), 0);
        EXPECT_EQ(countNamed("BotBullet"), 0);
        EXPECT_GT(lowest, 0.6f) << "the enemy shot stopped at the player's shot, short of the tank";
        seconds(0.6); // blasts gone, fire interval over
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HeadOnTest, ::testing::Values(30, 60, 144));

TEST_F(ShotTest, AShotThatTouchesNothingIsGoneAfterTwoAndAHalfSeconds) {
    Player& p = gunner();
    p.fire();
    enemyShot({5.0f, 0.0f}, heading::right);
    seconds(2.45);
    EXPECT_EQ(countNamed("Bullet"), 1);
    EXPECT_EQ(countNamed("BotBullet"), 1);
    seconds(0.1);
    EXPECT_EQ(countNamed("Bullet"), 0);
    EXPECT_EQ(countNamed("BotBullet"), 0);
}

TEST_F(ShotTest, TheShotTakesTheTanksHeadingAtItsFirstTick) {
    Player& p = gunner();
    p.moveRight(0.0f, 0); // turn only
    p.fire();
    frames(5);
    platform::Object* shot = scene().find("Bullet");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(shot->getComponent<platform::Body>()->velocity().x, 8.9f);
}

} // namespace
