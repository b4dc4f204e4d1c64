// The tanks with the real battle manager: what they report and when.
#include "CombatFixture.h"
#include "battle/BattleFixture.h"

#include "battle/Itiem.h"

#include <gtest/gtest.h>

using combat_test::MessageProbe;

namespace {

// Joins the test base with the battle fixture, so every test has its own battle and can use the
// fixture's members directly. Call quietBattle() before enemy(), which counts its tank in the
// manager.
class TankBattleTest : public ::testing::Test, public BattleFixture {
protected:
    /// A battle of level 1 whose own waves send nothing, so the test's tanks are the only ones.
    GameManager& quietBattle(BattleFixture::Parts parts = {}) {
        writeLevel(1, {0, 0, 0, 0});
        return start(1, 2, std::move(parts));
    }
    Bot& enemy(int type, glm::vec2 at) {
        Bot& b =
            *t.scene().instantiate(content::botTemplate(type), {glm::vec3(at, 0.0f)}).getComponent<Bot>();
        // This tank does not come from a wave, so the counts a kill takes back are raised by hand.
        // Two such tanks killed bring number and numOfBotInMap from 2 to 0; without these lines
        // they would end below zero.
        manager->number += 1;
        manager->numOfBotInMap += 1;
        manager->totalBots += 1;
        b.Respawn();
        return b;
    }
};

TEST_F(TankBattleTest, TheBaseInSightMeansFireEveryTenthOfASecondUntilGameOver) {
    // The fixture's own base is left out, and a probe with the base's tag and layer takes its
    // place to count the "Explore" messages from hits.
    GameManager& gm = quietBattle({.base = false});
    MessageProbe& base = t.scene().createObject("Base").addComponent<MessageProbe>("Explore");
    base.object().setTag("MainHouse");
    base.object().transform().setPosition({0.0f, -2.0f, 0.0f});
    platform::BoxColliderDef box;
    box.size = glm::vec2(0.48f);
    box.category = layers::base;
    base.object().addComponent<platform::BoxCollider>(box);
    Bot& b = enemy(1, {0.0f, 0.0f});
    seconds(1.05);
    b.cancelRepeat("CheckMoving"); // keeps facing the base
    seconds(1.5);
    const int before = base.received;
    seconds(1.0);
    EXPECT_GE(base.received - before, 10);
    gm.isGameOver = true;
    // Shots already in flight get half a second to land, so they are not counted as fired after
    // the game ended. Sight fire at ten a second would add about 20 in the next two seconds, the
    // timed shot at most one.
    seconds(0.5);
    const int over = base.received;
    seconds(2.0);
    EXPECT_LE(base.received - over, 1) << "only the timed shot, every 2 s";
}

TEST_F(TankBattleTest, ACarriersFirstHitPlacesTheItemLaterHitsDoNot) {
    GameManager& gm = quietBattle();
    Bot& b = enemy(4, {0.0f, 2.0f});
    // The first frame lets the tank make its own item draw, which could otherwise overwrite the
    // value set next.
    t.frames(1);
    b.numberItem = 1; // a carrier, whatever the draw gave
    seconds(1.1);
    ASSERT_TRUE(gm.itiem_);
    EXPECT_LT(gm.itiem_->transform().position().x, -100.0f) << "parked until a carrier is hit";
    b.object().sendMessage("GetShooted");
    const glm::vec3 placed = gm.itiem_->transform().position();
    EXPECT_GT(placed.x, -100.0f);
    // The first hit cleared numberItem, and that is what keeps this second hit from moving the
    // item again.
    b.object().sendMessage("GetShooted");
    EXPECT_EQ(gm.itiem_->transform().position(), placed);
    EXPECT_EQ(b.numberItem, 0);
}

struct KillCase {
    const char* name;
    bool grenade;
    int points;
};

class TankKillTest : public TankBattleTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TankKillTest, KillsCountTheSameButTheGrenadeScoresNothing) {
    const KillCase& c = GetParam();
    GameManager& gm = quietBattle();
    enemy(3, {-3.0f, 3.0f});
    enemy(3, {3.0f, 3.0f});
    seconds(1.1);
    if (c.grenade) {
        gm.DestroyAllBot();
    } else {
        for (Bot* b : bots()) {
            b->object().sendMessage("GetShooted");
        }
    }
    // No frame runs between the kills and these checks, so counters, outcome and saved values must
    // all be updated within the kill itself. The saved counts start at index 0, so type 3 is
    // numOfBot[2].
    EXPECT_EQ(gm.numOfBot_3_killed, 2);
    EXPECT_EQ(gm.number, 0);
    EXPECT_EQ(gm.numOfBotInMap, 0);
    EXPECT_EQ(gm.playerPoint, c.points);
    EXPECT_TRUE(gm.isMissionSuccess) << "the last kill checks the outcome after counting itself";
    EXPECT_EQ(store().getInt(SaveKeys::numOfBot[2]), 2);
    EXPECT_EQ(store().getInt(SaveKeys::score), c.points);
}

// Two type 3 tanks at 300 points each make the 600.
INSTANTIATE_TEST_SUITE_P(Kills, TankKillTest,
                         ::testing::Values(KillCase{"shot", false, 600}, KillCase{"grenade", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TankBattleTest, ThePlayerComesBackWhileLivesRemain) {
    GameManager& gm = quietBattle();
    enemy(1, {5.0f, 5.0f}); // keeps the battle from being won by the first end check
    seconds(1.1);
    Player& p = *player();
    ASSERT_TRUE(p.enabled());
    // The loop value is what remains after the hit: 2 and 1 bring the tank back, 0 does not. The
    // shield is dropped on each pass so that the hit counts after a respawn too.
    for (int lives = 2; lives >= 0; --lives) {
        p.isShieldOn = false;
        p.GetShooted();
        EXPECT_EQ(gm.playerLive, lives);
        EXPECT_FALSE(p.enabled());
        seconds(1.1);
        EXPECT_EQ(p.enabled(), lives > 0) << "out of lives, the tank stays hidden at its spawn point";
    }
    EXPECT_EQ(p.transform().position2(), glm::vec2(-2.04f, -9.0f));
    EXPECT_TRUE(gm.over);
}

} // namespace
