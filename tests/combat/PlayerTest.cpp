#include "CombatFixture.h"

#include "combat/Shield.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"

using namespace combat_test;

namespace {

class PlayerTest : public CombatFixture {
protected:
    Player& ready(glm::vec2 at = {0.0f, 0.0f}) {
        Player& p = player(at);
        appear();
        return p;
    }
    glm::vec2 pos(const Player& p) const { return p.transform().position2(); }
    /// Runs one step to its end: its moving frames and the frame that ends it.
    void finishStep(const Player& p) { frames(static_cast<int>(p.numOfSteps_) + 1); }
    const platform::Animator& anim(const Player& p) const {
        return *p.object().getComponent<platform::Animator>();
    }
};

TEST_F(PlayerTest, StaysHiddenForASecondThenAppearsShielded) {
    Player& p = player({1.0f, 2.0f});
    frames(30);
    EXPECT_FALSE(p.enabled());
    EXPECT_FALSE(p.object().getComponent<platform::SpriteRenderer>()->visible());
    EXPECT_FALSE(p.object().getComponent<platform::BoxCollider>()->enabled());
    frames(32);
    EXPECT_TRUE(p.enabled());
    EXPECT_TRUE(p.object().getComponent<platform::SpriteRenderer>()->visible());
    EXPECT_TRUE(p.object().getComponent<platform::BoxCollider>()->enabled());
    EXPECT_TRUE(p.isShieldOn);
    EXPECT_FLOAT_EQ(p.timeLiveShield, 9.0f);
}

TEST_F(PlayerTest, CommandDuringAStepIsIgnoredAndTheStepCompletes) {
    Player& p = ready();
    const glm::vec2 start = pos(p);
    p.moveUp(1.0f, 0);
    frames(3);
    p.moveRight(1.0f, 0);
    EXPECT_EQ(p.direction, "UP");
    finishStep(p);
    EXPECT_TRUE(p.finishMove);
    EXPECT_NEAR(pos(p).x - start.x, 0.0f, 1e-4f);
    EXPECT_NEAR(pos(p).y - start.y, p.distanceStep, 1e-4f);
}

struct MoveCase {
    const char* name;
    float time;
    int number;
    bool isCollision;
    float stepFraction; ///< of distanceStep
};

class PlayerMoveTest : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerMoveTest, HoldTimeAndRunCountDecideTheStep) {
    const MoveCase& c = GetParam();
    Player& p = ready();
    p.isCollision = c.isCollision;
    const glm::vec2 start = pos(p);
    p.moveLeft(c.time, c.number);
    EXPECT_EQ(p.direction, "LEFT");
    EXPECT_EQ(p.transform().localRotation(), glm::vec3(180.0f, 0.0f, 90.0f));
    frames(2);
    EXPECT_TRUE(anim(p).getBool("isMoving")) << "even a turn shows a step's worth of moving";
    finishStep(p);
    EXPECT_TRUE(p.finishMove);
    EXPECT_FALSE(anim(p).getBool("isMoving"));
    EXPECT_NEAR(start.x - pos(p).x, c.stepFraction * p.distanceStep, 1e-4f);
    EXPECT_NEAR(pos(p).y, start.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Moves, PlayerMoveTest,
                         ::testing::Values(MoveCase{"briefTouchTurnsOnly", 0.05f, 1, false, 0.0f},
                                           MoveCase{"atTheLimitStillBrief", 0.07f, 0, false, 0.0f},
                                           MoveCase{"shortRunIsHalfAStep", 0.05f, 2, false, 0.5f},
                                           MoveCase{"holdIsAFullStep", 0.08f, 0, false, 1.0f},
                                           MoveCase{"collisionHoldTurnsOnly", 0.5f, 0, true, 0.0f},
                                           MoveCase{"collisionRunTurnsOnly", 0.05f, 3, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A step lasts its ticks of a sixtieth of a second at any frame rate: the title's 30 fps target
// once made the tank crawl at half speed.
TEST_F(PlayerTest, AStepTakesTheSameTimeAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        t.engine.time().setTargetFrameRate(fps);
        Player& p = player({static_cast<float>(fps) * 0.05f, 0.0f});
        seconds(1.1);
        const glm::vec2 start = pos(p);
        const double began = t.engine.time().time();
        p.moveUp(1.0f, 0);
        while (!p.finishMove) {
            frames(1);
        }
        const double took = t.engine.time().time() - began;
        EXPECT_NEAR(pos(p).y - start.y, p.distanceStep, 1e-4f) << "the same distance";
        EXPECT_NEAR(took, (p.numOfSteps_ + 1.0f) / 60.0f, 1.0 / fps + 1e-6) << "in the same time";
        p.object().destroyNow();
    }
}

// Held, the tank covers the same ground in the same time at 30, 60 and 144 frames a second, and
// the steps that end mid-frame hand their spare time on, so nothing is lost to rounding.
TEST_F(PlayerTest, AHeldKeyDrivesAtOneSpeedAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        t.engine.time().setTargetFrameRate(fps);
        Player& p = player({static_cast<float>(fps) * 0.05f, 0.0f});
        seconds(1.1);
        const glm::vec2 start = pos(p);
        for (int f = 0; f < 3 * fps; ++f) {
            p.moveUp(1.0f, 0);
            frames(1);
        }
        // 8 moving ticks and the one that ends each step: 1.6 units a second.
        EXPECT_NEAR(pos(p).y - start.y, 3.0f * 1.6f, 0.24f);
        p.object().destroyNow();
    }
}

TEST_F(PlayerTest, AStepGoesOnWhileTheGameIsPaused) {
    Player& p = ready();
    const glm::vec2 start = pos(p);
    p.moveDown(1.0f, 0);
    t.engine.time().setTimeScale(0.0f);
    finishStep(p);
    EXPECT_TRUE(p.finishMove);
    EXPECT_NEAR(start.y - pos(p).y, p.distanceStep, 1e-4f);
}

TEST_F(PlayerTest, FiresAtOnceThenOncePerInterval) {
    Player& p = ready();
    seconds(p.fireTimeDelay_); // no shot yet in this life: the interval has to run out once
    p.isFire = true;
    frames(1);
    EXPECT_EQ(countNamed("Bullet"), 1) << "the first press fires in its own frame";
    frames(35);
    EXPECT_EQ(countNamed("Bullet"), 1);
    frames(2);
    EXPECT_EQ(countNamed("Bullet"), 2) << "one shot per 0.6 s held";
    seconds(1.2);
    EXPECT_EQ(countNamed("Bullet"), 4);
    p.isFire = false;
    seconds(1.35);
    EXPECT_EQ(countNamed("Bullet"), 2) << "the first two shots are 2.5 s old and gone";
}

TEST_F(PlayerTest, TheShieldIgnoresHitsForNineSeconds) {
    Player& p = ready({0.0f, 0.0f});
    ASSERT_EQ(countNamed("Shield"), 1);
    p.object().sendMessage("GetShooted");
    EXPECT_TRUE(p.enabled()) << "shielded";
    seconds(8.9);
    EXPECT_TRUE(p.isShieldOn);
    EXPECT_EQ(countNamed("Shield"), 1);
    seconds(0.2);
    EXPECT_FALSE(p.isShieldOn);
    EXPECT_EQ(countNamed("Shield"), 0) << "the bubble runs out with the tank's shield";
    p.object().sendMessage("GetShooted");
    EXPECT_FALSE(p.enabled()) << "a hit without a shield kills";
}

TEST_F(PlayerTest, ASecondShieldRestartsTheCountAndAddsABubble) {
    Player& p = ready();
    seconds(5.0);
    p.ShieldOn();
    frames(1);
    EXPECT_EQ(countNamed("Shield"), 2);
    seconds(4.5);
    EXPECT_TRUE(p.isShieldOn);
    EXPECT_EQ(countNamed("Shield"), 1);
}

struct ModelCase {
    int model;
    int level;
    float fireDelay;
    float steps;
    int countAfter;
};

class PlayerModelTest : public PlayerTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(PlayerModelTest, TheShopModelSetsTheFirstLife) {
    const ModelCase& c = GetParam();
    store().setInt(SaveKeys::modeTank, c.model);
    Player& p = ready();
    EXPECT_EQ(p.tankLevel, c.level);
    EXPECT_NEAR(p.fireTimeDelay_, c.fireDelay, 1e-5f);
    EXPECT_FLOAT_EQ(p.numOfSteps_, c.steps);
    EXPECT_NEAR(p.velocityValue, p.distanceStep / c.steps, 1e-6f);
    EXPECT_EQ(p.count, c.countAfter);
    EXPECT_EQ(anim(p).getInteger("tankLevel"), c.level);
}

INSTANTIATE_TEST_SUITE_P(Models, PlayerModelTest,
                         ::testing::Values(ModelCase{1, 1, 0.6f, 8.0f, 1}, ModelCase{2, 2, 0.45f, 6.0f, 2},
                                           ModelCase{3, 3, 0.3f, 8.0f, 3}, ModelCase{7, 1, 0.6f, 8.0f, 7}));

TEST_F(PlayerTest, ModelThreeNeverGetsTheStepBonus) {
    store().setInt(SaveKeys::modeTank, 3);
    Player& p = ready();
    p.UpgadeTankLevel();
    EXPECT_EQ(p.tankLevel, 4);
    EXPECT_NEAR(p.fireTimeDelay_, 0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(p.numOfSteps_, 8.0f) << "the step bonus only comes up to level 2";
}

TEST_F(PlayerTest, UpgradesFollowTheLevelTable) {
    Player& p = ready();
    const float fire[] = {0.45f, 0.30f, 0.15f, 0.15f, 0.15f};
    const float steps[] = {6.0f, 6.0f, 6.0f, 6.0f, 6.0f};
    for (int i = 0; i < 5; ++i) {
        p.UpgadeTankLevel();
        SCOPED_TRACE(p.tankLevel);
        EXPECT_EQ(p.tankLevel, i + 2);
        EXPECT_EQ(anim(p).getInteger("tankLevel"), i + 2) << "no upper bound";
        EXPECT_NEAR(p.fireTimeDelay_, fire[i], 1e-5f);
        EXPECT_FLOAT_EQ(p.numOfSteps_, steps[i]);
    }
}

TEST_F(PlayerTest, DeathKeepsTheBoughtModelAndLosesTheUpgrades) {
    store().setInt(SaveKeys::modeTank, 2);
    Player& p = ready({0.5f, 0.5f});
    p.UpgadeTankLevel();
    p.UpgadeTankLevel();
    ASSERT_EQ(p.tankLevel, 4);
    p.moveRight(1.0f, 0);
    frames(3);
    p.isShieldOn = false;
    p.object().sendMessage("GetShooted");
    EXPECT_EQ(p.tankLevel, 2) << "model 2 again, without the two upgrades";
    EXPECT_NEAR(p.fireTimeDelay_, p.fireTimeDelay - 0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(p.numOfSteps_, p.numOfSteps - 2.0f);
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(p.direction, "UP");
    EXPECT_EQ(pos(p), glm::vec2(0.5f, 0.5f)) << "hidden at the spawn point";
    EXPECT_EQ(countNamed("DeadEffect"), 1);
    appear();
    EXPECT_TRUE(p.enabled());
    EXPECT_TRUE(p.isShieldOn);
}

// Both tanks are moving bodies, and the physics shares a push between them: the player's tank
// shoved a standing enemy along (0.86 units in two seconds). An enemy stops it as a wall does.
TEST_F(PlayerTest, AnEnemyTankStopsThePlayersTank) {
    Player& p = player({0.0f, 0.0f});
    Bot& enemy =
        *scene().instantiate(content::botTemplate(1), {glm::vec3(0.0f, 1.0f, 0.0f)}).getComponent<Bot>();
    enemy.Respawn();
    appear();
    enemy.clocked(); // it stands where it appeared
    for (int f = 0; f < 120; ++f) {
        p.moveUp(1.0f, 0);
        frames(1);
    }
    EXPECT_NEAR(glm::distance(enemy.transform().position2(), glm::vec2(0.0f, 1.0f)), 0.0f, 1e-3f);
    EXPECT_GT(pos(p).y, 0.5f) << "it drove up to the enemy";
    EXPECT_LE(pos(p).y, 1.0f - 0.40f + 1e-3f) << "and stopped against it";
}

// A life that ended in the middle of a step leaves no step behind: the first brief touch of the next
// life turns the tank where it stands instead of carrying it on the way the dead tank was going.
TEST_F(PlayerTest, AFirstBriefTouchAfterADeathMidStepOnlyTurns) {
    Player& p = ready();
    p.moveUp(1.0f, 0);
    frames(3);
    p.isShieldOn = false;
    p.GetShooted(); // no battle manager here: it comes back after a second
    appear();
    ASSERT_TRUE(p.enabled());
    const glm::vec2 start = pos(p);
    p.moveLeft(0.02f, 1);
    finishStep(p);
    EXPECT_EQ(p.direction, "LEFT");
    EXPECT_NEAR(glm::distance(pos(p), start), 0.0f, 1e-4f);
}

// The blink fades the tank on its off-beats; it never hides it, and it ends with the tank as it was.
TEST_F(PlayerTest, TheUpgradeBlinkNeverHidesTheTank) {
    Player& p = ready();
    auto* sprite = p.object().getComponent<platform::SpriteRenderer>();
    p.UpgadeTankLevel();
    int fadedFrames = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        frames(1);
        ASSERT_TRUE(sprite->visible()) << "frame " << i;
        fadedFrames += sprite->color().a < 1.0f ? 1 : 0;
    }
    EXPECT_GT(fadedFrames, 30) << "it did blink";
    EXPECT_EQ(sprite->color().a, 1.0f);
    EXPECT_FALSE(p.isRender);
    EXPECT_FALSE(p.isRepeating("Flip"));
}

TEST_F(PlayerTest, ATankThatDiesDuringTheBlinkStaysHidden) {
    Player& p = ready();
    auto* sprite = p.object().getComponent<platform::SpriteRenderer>();
    p.UpgadeTankLevel();
    frames(20);
    p.isShieldOn = false;
    p.GetShooted(); // no battle manager here: it comes back after a second
    for (int i = 0; i < 55; ++i) {
        frames(1);
        ASSERT_FALSE(sprite->visible()) << "frame " << i;
    }
}

} // namespace
