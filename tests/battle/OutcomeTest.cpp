#include "BattleFixture.h"

#include "platform/Time.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

/// One enemy, destroyed by the player's fire once it has appeared.
void killTheOnlyEnemy(BattleFixture& b) {
    ASSERT_TRUE(b.until([&] { return b.allAppeared(); }, 5.0));
    b.bots().front()->Die();
}

struct Win {
    int level;
    int mode;
    int unlockBefore;
    int starsBefore;
    int unlockAfter;
    int starsAfter;
};

class WinTest : public ::testing::TestWithParam<Win> {};

TEST_P(WinTest, UnlockStarsAndHandOver) {
    const Win w = GetParam();
    BattleFixture b;
    b.writeLevel(w.level, {1, 0, 0, 0});
    b.store().setInt(SaveKeys::levelUnlock, w.unlockBefore);
    b.store().setInt(SaveKeys::rateStar(w.level), w.starsBefore);
    b.store().setInt(SaveKeys::score, 999); // left over from an earlier battle
    b.store().setInt(SaveKeys::numOfBot[0], 7);
    GameManager& m = b.start(w.level, w.mode);
    EXPECT_EQ(b.store().getInt(SaveKeys::score), 0) << "a result screen never shows an old battle's numbers";
    EXPECT_EQ(b.store().getInt(SaveKeys::numOfBot[0]), 0);

    killTheOnlyEnemy(b);
    const int points = content::botDef(1).pointForKill;
    EXPECT_TRUE(m.isMissionSuccess);
    EXPECT_TRUE(m.isGameOver);
    EXPECT_EQ(m.numberWin, 1);
    EXPECT_EQ(b.store().getString(SaveKeys::isGameSuccess), "TRUE");
    EXPECT_EQ(b.store().getInt(SaveKeys::levelUnlock), w.unlockAfter);
    EXPECT_EQ(b.store().getInt(SaveKeys::rateStar(w.level)), w.starsAfter);
    EXPECT_EQ(b.store().getInt(SaveKeys::numOfBot[0]), 1);
    EXPECT_EQ(b.store().getInt(SaveKeys::score), points);
    EXPECT_EQ(b.store().getInt(SaveKeys::playerLevel, -1), b.player()->tankLevel);

    // The result screen is due 2 s later (this test engine has no such scene, and says so).
    b.seconds(1.9);
    EXPECT_FALSE(b.logged("\"GameOver\""));
    b.seconds(0.2);
    EXPECT_TRUE(b.logged("no scene named \"GameOver\""));
}

INSTANTIATE_TEST_SUITE_P(Cases, WinTest,
                         ::testing::Values(Win{12, 2, 12, 1, 13, 2}, // first Normal win
                                           Win{12, 1, 13, 2, 13, 2}, // Easy replay: nothing changes
                                           Win{12, 3, 20, 2, 20, 3}, // an older level on Hard: stars only
                                           Win{95, 2, 95, 0, 95, 2}  // the unlock never passes 95
                                           ));

TEST(OutcomeTest, ARepeatedWinCheckChangesNothingMore) {
    BattleFixture b;
    b.writeLevel(12, {1, 0, 0, 0});
    b.store().setInt(SaveKeys::levelUnlock, 12);
    GameManager& m = b.start(12, 2);
    killTheOnlyEnemy(b);
    m.checkGameOver();
    EXPECT_EQ(b.store().getInt(SaveKeys::levelUnlock), 13);
}

// Defeat by lives: the first offers a continue 2 s later with the base protected meanwhile; the
// second ends the battle at once.
TEST(OutcomeTest, OutOfLivesFirstOffersAContinueThenLoses) {
    BattleFixture b;
    b.writeLevel(8, {3, 0, 0, 0});
    GameManager& m = b.start(8, 2);
    b.seconds(1.2);
    m.playerLive = 1;
    b.player()->Die();
    EXPECT_EQ(m.playerLive, 0);
    EXPECT_TRUE(m.over);
    EXPECT_FALSE(m.isGameOver);
    EXPECT_EQ(b.store().getString(SaveKeys::modeDie), "PlayerDie");
    EXPECT_EQ(m.numberGameOver, 1);
    EXPECT_TRUE(b.base()->isExplore);
    b.base()->object().sendMessage("Explore");
    EXPECT_EQ(b.base()->numberGameOver, 0) << "the base cannot fall while the offer is pending";

    b.seconds(1.9);
    EXPECT_EQ(b.t.engine.time().timeScale(), 1.0f);
    b.seconds(0.2);
    EXPECT_EQ(b.t.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(b.logged("Continue offer (PlayerDie)"));

    // The video was watched: the panel resumes the battle with a life.
    m.continueGranted();
    EXPECT_FALSE(m.over);
    EXPECT_FALSE(b.base()->isExplore);
    EXPECT_EQ(b.t.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(m.playerLive, 1);
    b.seconds(1.2);
    b.player()->Die();
    EXPECT_EQ(m.numberGameOver, 2);
    EXPECT_TRUE(m.isGameOver);
    EXPECT_FALSE(m.isMissionSuccess);
    EXPECT_EQ(b.store().getString(SaveKeys::isGameSuccess), "FALSE");
    EXPECT_NE(b.t.scene().find("GameOverLable"), nullptr);
    b.seconds(2.1);
    EXPECT_TRUE(b.logged("\"GameOver\""));
}

TEST(OutcomeTest, AKillWhileOutOfLivesBeforeTheOfferLoses) {
    BattleFixture b;
    b.writeLevel(8, {3, 0, 0, 0});
    GameManager& m = b.start(8, 2);
    ASSERT_TRUE(b.until([&] { return m.number >= 2 && b.allAppeared(); }, 10.0));
    m.playerLive = 1;
    b.player()->Die();
    b.bots().front()->Die();
    EXPECT_TRUE(m.isGameOver);
    EXPECT_FALSE(m.isMissionSuccess);
    EXPECT_EQ(b.store().getString(SaveKeys::isGameSuccess), "FALSE");
}

// Defeat by the base: the first destruction opens the offer 1 s later, the second loses at once.
TEST(OutcomeTest, BaseDestroyedFirstOffersAContinueThenLoses) {
    BattleFixture b;
    b.writeLevel(8, {3, 0, 0, 0});
    GameManager& m = b.start(8, 2);
    b.t.frames(1);
    MainHouse* base = b.base();
    base->object().sendMessage("Explore");
    EXPECT_TRUE(base->isExplore);
    EXPECT_TRUE(m.over);
    EXPECT_EQ(b.store().getString(SaveKeys::modeDie), "HouseDie");
    EXPECT_NE(b.t.scene().find("MainHouse explosion"), nullptr);
    base->object().sendMessage("Explore");
    EXPECT_EQ(base->numberGameOver, 1) << "a second hit in that second is ignored";
    b.seconds(0.9);
    EXPECT_EQ(b.t.engine.time().timeScale(), 1.0f);
    b.seconds(0.2);
    EXPECT_EQ(b.t.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(b.logged("Continue offer (HouseDie)"));

    m.continueGranted();
    EXPECT_FALSE(m.over);
    EXPECT_FALSE(base->isExplore);
    EXPECT_TRUE(base->isRockBuilded);
    base->object().sendMessage("Explore");
    EXPECT_EQ(base->numberGameOver, 2);
    EXPECT_TRUE(m.isGameOver);
    EXPECT_EQ(b.store().getString(SaveKeys::isGameSuccess), "FALSE");
}

// Difficulty outside 1..3 and no level picked read nothing out of range: the scene's counts stay
// (0 here), nothing is sent, and the first end check wins.
TEST(OutcomeTest, UnknownDifficultyOrNoLevelKeepsTheScenesCounts) {
    struct Case {
        int level;
        int mode;
        int sceneCount;
    };
    for (const Case c : {Case{5, 0, 0}, Case{5, 4, 0}, Case{5, 4, 2}, Case{0, 2, 0}}) {
        BattleFixture b;
        b.writeLevel(5, {3, 3, 3, 3});
        b.sceneValues = [&c](GameManager& m) { m.numOfBot_2 = c.sceneCount; };
        GameManager& m = b.start(c.level, c.mode);
        EXPECT_EQ(m.totalBots, c.sceneCount) << "level " << c.level << " mode " << c.mode;
        EXPECT_EQ(m.numOfBot_1, 0);
        b.seconds(1.2);
        EXPECT_EQ(m.number > 0, c.sceneCount > 0);
        EXPECT_EQ(b.t.scene().find("Level")->getComponent<platform::Text>()->text(), std::to_string(c.level));
        if (c.sceneCount == 0) {
            b.player()->Die();
            EXPECT_TRUE(m.isMissionSuccess) << "no enemies: the first end check wins";
        }
    }
}

// The table index is the level less one: that must not overflow at the lowest level number (the
// sanitizer build stops on it), and a level the read-out cannot hold shows "?".
TEST(OutcomeTest, ALevelOutsideTheTableReadsNoEnemies) {
    const std::pair<int, const char*> table[] = {{std::numeric_limits<int>::min(), "?"},
                                                 {-1, "-1"},
                                                 {96, "96"},
                                                 {std::numeric_limits<int>::max(), "?"}};
    for (const auto& [level, shown] : table) {
        for (const int mode : {1, 2, 3}) {
            BattleFixture b;
            GameManager& m = b.start(level, mode);
            EXPECT_EQ(m.totalBots, 0) << level << " mode " << mode;
            b.t.frames(1);
            EXPECT_EQ(b.t.scene().find("Level")->getComponent<platform::Text>()->text(), shown);
        }
    }
}

TEST(OutcomeTest, LivesReadOutShowsAndBlinks) {
    BattleFixture b;
    b.writeLevel(8, {3, 0, 0, 0});
    GameManager& m = b.start(8, 2);
    b.t.frames(1);
    platform::Object* lives = b.t.scene().find("Lives");
    ASSERT_NE(lives, nullptr);
    auto* label = lives->getComponent<platform::Text>();
    EXPECT_EQ(label->text(), "3");
    m.playerLive = 2;
    m.ShowPlayerLive();
    bool hidden = false;
    for (int i = 0; i < 60 * 3; ++i) {
        b.t.frames(1);
        hidden = hidden || !label->enabled();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text(), "2");
}

} // namespace
