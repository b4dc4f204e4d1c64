#include "BattleFixture.h"

#include "platform/Time.h"

#include <gtest/gtest.h>

// Once a battle is won or lost nothing reopens it, and never are two continue offers up at once.
namespace {

bool paused(BattleFixture& b) {
    return b.t.engine.time().timeScale() == 0.0f;
}

// Two enemies that have appeared, so one kill does not win.
GameManager& twoEnemiesIn(BattleFixture& b) {
    b.writeLevel(8, {3, 0, 0, 0});
    GameManager& m = b.start(8, 2);
    EXPECT_TRUE(b.until([&] { return m.number >= 2 && b.allAppeared(); }, 10.0));
    return m;
}

// A win's own shot reaching the base in the 2 s before the result: the base stands, no offer
// opens and the result screen still comes.
TEST(DecidedBattleTest, TheBaseNoLongerFallsOnceTheBattleIsWon) {
    BattleFixture b;
    b.writeLevel(8, {1, 0, 0, 0});
    b.store().setString(SaveKeys::modeDie, "PlayerDie");
    GameManager& m = b.start(8, 2);
    ASSERT_TRUE(b.until([&] { return b.allAppeared(); }, 5.0));
    b.bots().front()->Die();
    ASSERT_TRUE(m.isMissionSuccess);
    b.base()->object().sendMessage("Explore");
    EXPECT_EQ(b.base()->numberGameOver, 0);
    EXPECT_EQ(b.store().getString(SaveKeys::modeDie), "PlayerDie");
    b.seconds(2.1);
    EXPECT_FALSE(b.logged("Continue offer"));
    EXPECT_TRUE(b.logged("\"GameOver\""));
}

// Lives gone, then an enemy dies before the offer appears: the battle is lost and stays lost.
TEST(DecidedBattleTest, NoOfferOpensOverALostBattle) {
    BattleFixture b;
    GameManager& m = twoEnemiesIn(b);
    m.playerLive = 1;
    b.player()->Die();
    b.bots().front()->Die();
    ASSERT_TRUE(m.isGameOver);
    EXPECT_TRUE(m.offerCause().empty());
    b.seconds(2.1);
    EXPECT_FALSE(b.logged("Continue offer"));
    EXPECT_TRUE(b.logged("\"GameOver\""));
}

// The base falls, then the lives run out within its second: one offer (the base's); the lives get
// theirs only once it is answered.
TEST(DecidedBattleTest, OneOfferAtATime) {
    BattleFixture b;
    GameManager& m = twoEnemiesIn(b);
    b.base()->object().sendMessage("Explore");
    b.seconds(0.5);
    m.playerLive = 1;
    b.player()->Die();
    EXPECT_EQ(b.store().getString(SaveKeys::modeDie), "HouseDie");
    EXPECT_EQ(m.offerCause(), "HouseDie");
    b.seconds(0.6);
    ASSERT_TRUE(paused(b));
    EXPECT_TRUE(b.logged("Continue offer (HouseDie)"));
    EXPECT_FALSE(b.logged("Continue offer (PlayerDie)"));

    m.continueGranted();
    EXPECT_FALSE(paused(b));
    EXPECT_TRUE(b.base()->isRockBuilded);
    EXPECT_EQ(m.offerCause(), "PlayerDie") << "the lives' own offer follows";
    EXPECT_EQ(b.store().getString(SaveKeys::modeDie), "PlayerDie");
    b.seconds(2.1);
    EXPECT_TRUE(b.logged("Continue offer (PlayerDie)"));
    m.continueGranted();
    EXPECT_EQ(m.playerLive, 1);
    EXPECT_FALSE(m.over);
    EXPECT_FALSE(m.isGameOver);
}

// A win comes while the lives' offer is pending: the offer never opens, and a late "Cancel" or
// defeat never writes "FALSE" over the stored win.
TEST(DecidedBattleTest, CancelNeverWritesFalseOverAWin) {
    BattleFixture b;
    b.store().setInt(SaveKeys::levelUnlock, 8);
    b.writeLevel(8, {1, 0, 0, 0});
    GameManager& m = b.start(8, 2);
    ASSERT_TRUE(b.until([&] { return b.allAppeared(); }, 5.0));
    m.playerLive = 1;
    b.player()->Die();
    ASSERT_EQ(m.offerCause(), "PlayerDie");
    b.bots().front()->Die();
    ASSERT_TRUE(m.isMissionSuccess);
    m.continueRefused();
    m.MissionFail();
    b.base()->object().sendMessage("Explore");
    EXPECT_EQ(b.store().getString(SaveKeys::isGameSuccess), "TRUE");
    EXPECT_EQ(b.store().getInt(SaveKeys::levelUnlock), 9);
    EXPECT_EQ(b.t.scene().find("GameOverLable"), nullptr);
    b.seconds(2.1);
    EXPECT_FALSE(b.logged("Continue offer"));
    EXPECT_TRUE(b.logged("\"GameOver\""));
}

// Answers without an offer do nothing: a late reward cannot bring a lost battle back.
TEST(DecidedBattleTest, AnswersWithoutAnOfferDoNothing) {
    BattleFixture b;
    GameManager& m = twoEnemiesIn(b);
    m.continueGranted();
    m.continueRefused();
    EXPECT_EQ(m.playerLive, 3);
    EXPECT_FALSE(m.isGameOver);
    m.playerLive = 1;
    b.player()->Die();
    b.seconds(2.1);
    m.continueRefused();
    ASSERT_TRUE(m.isGameOver);
    EXPECT_FALSE(paused(b));
    m.continueGranted();
    EXPECT_EQ(m.playerLive, 0);
    EXPECT_TRUE(m.over);
}

// Two enemy shots in one step: the first kills, the second finds the tank out of play.
TEST(DecidedBattleTest, TwoHitsInOneStepTakeOneLife) {
    BattleFixture b;
    GameManager& m = twoEnemiesIn(b);
    ASSERT_TRUE(b.player()->enabled());
    b.player()->isShieldOn = false;
    b.player()->object().sendMessage("GetShooted");
    b.player()->object().sendMessage("GetShooted");
    EXPECT_EQ(m.playerLive, 2);
    b.seconds(1.2);
    b.player()->isShieldOn = false;
    b.player()->object().sendMessage("GetShooted");
    EXPECT_EQ(m.playerLive, 1) << "back in play, it can be hit again";
}

} // namespace
