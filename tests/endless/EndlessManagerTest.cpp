#include "EndlessFixture.h"

#include "platform/Time.h"

#include <gtest/gtest.h>

namespace {

int typeOf(const Bot* bot) {
    return bot->botType;
}

// Counts (0, 3, 0, 2): the lists start as types 2 and 4; once type 4's second tank has come only
// type 2 is left, and exactly those five arrive.
TEST(EndlessManagerTest, SceneCountsMakeTheSpawnLists) {
    EndlessFixture e;
    GameManagerEndLess& m = e.startCounts({0, 3, 0, 2});
    ASSERT_EQ(m.valueBot, (std::vector<int>{3, 2}));
    ASSERT_EQ(m._listBot.size(), 2u);
    EXPECT_EQ(m.totalBots, 5);
    EXPECT_EQ(m.totalBotsInMap, 5);
    EXPECT_EQ(e.store().getInt(SaveKeys::score, -1), 0);
    std::array<int, 5> sent{};
    int fours = 0;
    ASSERT_TRUE(e.until(
        [&] {
            sent = {};
            for (const Bot* b : e.bots()) {
                sent[static_cast<std::size_t>(typeOf(b))] += 1;
            }
            if (sent[4] == 2 && fours < 2) {
                fours = 2;
                EXPECT_EQ(m.valueBot.size(), sent[2] < 3 ? 1u : 0u);
                if (!m.valueBot.empty()) {
                    EXPECT_EQ(m.valueBot.front(), 3 - sent[2]);
                }
            }
            return m.valueBot.empty();
        },
        10.0));
    EXPECT_EQ(sent, (std::array<int, 5>{0, 0, 3, 0, 2}));
    EXPECT_EQ(m.number, 5);
    EXPECT_EQ(m.numOfBotInMap, 5);
    e.seconds(3.0);
    EXPECT_EQ(e.bots().size(), 5u) << "the sequence ended with the last tank";
}

// All four counts 0: nothing arrives and the first outcome check wins.
TEST(EndlessManagerTest, NothingToSendWinsAtTheFirstCheck) {
    EndlessFixture e;
    GameManagerEndLess& m = e.startCounts({0, 0, 0, 0});
    EXPECT_TRUE(e.logged("no enemy to send"));
    e.seconds(0.2);
    EXPECT_TRUE(m.isMissionSuccess);
    EXPECT_EQ(e.store().getString(SaveKeys::isGameSuccess), "TRUE");
    EXPECT_TRUE(e.bots().empty());
}

// The cap by "level picked": its own tiers, and never 0 for a player past 85, whose campaign cap
// would otherwise leave a battle in which nothing ever arrives.
TEST(EndlessManagerTest, ArrivalCapByLevelPicked) {
    struct Case {
        int level;
        int sceneCap;
        int cap;
    };
    for (const Case c :
         {Case{0, 0, 10}, Case{19, 0, 10}, Case{20, 0, 15}, Case{25, 0, 15}, Case{39, 0, 15}, Case{40, 0, 20},
          Case{85, 0, 20}, Case{86, 7, 7}, Case{90, 0, 20}, Case{95, 12, 12}}) {
        EXPECT_EQ(GameManagerEndLess::arrivalCap(c.level, c.sceneCap), c.cap) << "level " << c.level;
    }
}

TEST(EndlessManagerTest, Level25AllowsFifteenAtOnce) {
    EndlessFixture e;
    GameManagerEndLess& m = e.startCounts({30, 0, 0, 0}, 25);
    ASSERT_TRUE(e.until([&] { return m.number == 1; }, 5.0));
    EXPECT_EQ(m.numberBotAll, 15) << "the campaign's cap would be 10";
    ASSERT_TRUE(e.until([&] { return m.number == 15; }, 20.0));
    e.seconds(3.0);
    EXPECT_EQ(m.number, 15) << "a full map loses its arrivals";
    e.bots().front()->Die();
    ASSERT_TRUE(e.until([&] { return m.number == 15; }, 3.0)) << "but not the sequence: a place frees";
    EXPECT_EQ(m.valueBot.front(), 14);
}

TEST(EndlessManagerTest, Level90WithoutASceneCapStillSendsEnemies) {
    EndlessFixture e;
    content::EndlessDef def;
    def.counts = {25, 0, 0, 0};
    def.minWait = def.maxWait = 0.1f;
    def.numberBotAll = 0;
    GameManagerEndLess& m = e.start(def, 90);
    ASSERT_TRUE(e.until([&] { return m.number == 20; }, 10.0));
    EXPECT_EQ(m.numberBotAll, 20);
}

// Waits are drawn from min to max and each cycle starts one successor.
TEST(EndlessManagerTest, ArrivalsComeAfterRandomWaitsWithinTheBounds) {
    EndlessFixture e;
    content::EndlessDef def;
    def.counts = {0, 0, 0, 8};
    def.minWait = 0.5f;
    def.maxWait = 1.0f;
    GameManagerEndLess& m = e.start(def);
    std::vector<double> at;
    int last = 0;
    ASSERT_TRUE(e.until(
        [&] {
            if (m.number != last) {
                last = m.number;
                at.push_back(e.t.engine.time().time());
            }
            return m.valueBot.empty();
        },
        15.0));
    ASSERT_EQ(at.size(), 8u);
    e.seconds(1.1);
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 0.5 - 0.02);
        EXPECT_LE(at[i] - at[i - 1], 1.0 + 0.02);
    }
    EXPECT_EQ(m.runningSequences(), 0u) << "the sequence ends once every enemy was sent";
}

// The grenade here takes every enemy, however many (the campaign's takes ten), and each scores as if
// shot; one already dying in the same step is not counted again.
TEST(EndlessManagerTest, DestroyAllBotTakesEveryEnemyWithPoints) {
    EndlessFixture e;
    GameManagerEndLess& m = e.startCounts({12, 0, 0, 0}, 25); // fifteen at once: all twelve come
    ASSERT_TRUE(e.until([&] { return m.number == 12 && e.allAppeared(); }, 10.0));
    e.bots().front()->Die(); // shot in the same step
    m.DestroyAllBot();
    EXPECT_EQ(m.botsKilled, 12);
    EXPECT_EQ(m.numOfBot_1_killed, 12);
    EXPECT_EQ(m.number, 0);
    EXPECT_EQ(m.playerPoint, 12 * content::botDef(1).pointForKill);
    EXPECT_TRUE(m.isMissionSuccess) << "every tank counted once: the last kill wins";
    e.t.frames(1);
    EXPECT_TRUE(e.bots().empty());
}

// The unlock has no upper bound, and winning a level below the highest unlocked unlocks nothing.
TEST(EndlessManagerTest, WinningUnlocksWithoutBound) {
    struct Case {
        int picked;
        int unlock;
        int after;
    };
    for (const Case c : {Case{95, 95, 96}, Case{12, 12, 13}, Case{3, 12, 12}}) {
        EndlessFixture e;
        e.store().setInt(SaveKeys::levelUnlock, c.unlock);
        e.store().setInt(SaveKeys::rateStar(c.picked), 1);
        GameManagerEndLess& m = e.startCounts({1, 0, 0, 0}, c.picked);
        ASSERT_TRUE(e.until([&] { return e.allAppeared(); }, 5.0));
        e.bots().front()->Die();
        EXPECT_TRUE(m.isMissionSuccess);
        EXPECT_EQ(e.store().getInt(SaveKeys::levelUnlock), c.after) << "picked " << c.picked;
        EXPECT_EQ(e.store().getInt(SaveKeys::rateStar(c.picked)), 1) << "no stars";
        EXPECT_EQ(e.store().getString(SaveKeys::battleMode), "Endless");
        EXPECT_EQ(e.store().getInt(SaveKeys::numOfBot[0]), 1);
    }
}

// Without an `over` flag the defeat still waits behind a guard: the offer stands, the item buttons
// are refused, and a second defeat by lives loses.
TEST(EndlessManagerTest, OutOfLivesOffersOnceThenLoses) {
    EndlessFixture e;
    GameManagerEndLess& m = e.startCounts({3, 0, 0, 0});
    e.seconds(1.2);
    m.playerLive = 1;
    e.player()->Die();
    EXPECT_EQ(m.offerCause(), "PlayerDie");
    EXPECT_TRUE(m.refusesItems());
    EXPECT_TRUE(e.base()->isExplore);
    e.seconds(2.1);
    EXPECT_EQ(e.t.engine.time().timeScale(), 0.0f);
    m.continueGranted();
    EXPECT_FALSE(m.refusesItems());
    EXPECT_EQ(m.playerLive, 1);
    e.seconds(1.2);
    e.player()->Die();
    EXPECT_TRUE(m.isGameOver);
    EXPECT_EQ(e.store().getString(SaveKeys::isGameSuccess), "FALSE");
    EXPECT_NE(e.t.scene().find("GameOverLable"), nullptr);
}

} // namespace
