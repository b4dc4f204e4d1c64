#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

BattleFixture::Parts managerOnly() {
    return {false, false, false};
}

/// Times (seconds since set-up) at which the enemy count on the map rose, over `span` seconds.
std::vector<double> spawnTimes(BattleFixture& b, double span) {
    std::vector<double> times;
    int seen = b.manager->number;
    for (int i = 0; i < static_cast<int>(span * 60.0); ++i) {
        b.t.frames(1);
        if (b.manager->number > seen) {
            times.push_back(b.elapsed());
            seen = b.manager->number;
        }
    }
    return times;
}

struct Band {
    int level;
    float periodBound; ///< upper end of the spawn period; 0: no spawning at all
    int limit;         ///< enemies on the map at once
};

class SpawnBandTest : public ::testing::TestWithParam<Band> {};

// Each battle draws one period from 0.1 s to the band's bound and keeps it; several seeds show
// the draw reaches above the neighbouring band's bound where that bound is lower.
TEST_P(SpawnBandTest, PeriodAndLimitFollowTheLevel) {
    const Band band = GetParam();
    float longest = 0.0f;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        BattleFixture b(seed);
        b.writeLevel(band.level, {25, 0, 0, 0});
        GameManager& m = b.start(band.level, 2, managerOnly());
        const std::vector<double> times = spawnTimes(b, 9.0);
        ASSERT_GE(times.size(), 3u) << "level " << band.level << " seed " << seed;
        EXPECT_NEAR(times[0], 0.1, 1.0 / 60.0);
        const double period = times[1] - times[0];
        EXPECT_GE(period, 0.1 - 1.0 / 60.0);
        EXPECT_LE(period, band.periodBound + 1.0 / 60.0);
        // The period is drawn once: every later gap is the same.
        for (std::size_t i = 2; i < times.size(); ++i) {
            EXPECT_NEAR(times[i] - times[i - 1], period, 1.0 / 60.0 + 1e-6);
        }
        EXPECT_EQ(m.numberBotAll, band.limit);
        longest = std::max(longest, static_cast<float>(period));
    }
    if (band.periodBound > 2.0f) {
        EXPECT_GT(longest, 2.0f) << "level " << band.level << " never drew above the 2 s band";
    }
    if (band.periodBound > 1.0f) {
        EXPECT_GT(longest, 1.0f) << "level " << band.level << " never drew above the 1 s band";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnBandTest,
                         ::testing::Values(Band{14, 2.0f, 10}, Band{15, 3.0f, 10}, Band{29, 3.0f, 10},
                                           Band{30, 2.0f, 15}, Band{49, 2.0f, 15}, Band{50, 1.0f, 20},
                                           Band{95, 1.0f, 20}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Nothing could ever arrive there, so the scene's enemies do not count and the battle is won.
TEST(WaveTest, FromLevel96NothingIsSpawnedAndTheLimitStays) {
    BattleFixture b;
    // No level file reaches 96; an unknown difficulty keeps the scene's counts, so give some.
    b.sceneValues = [](GameManager& m) { m.numOfBot_1 = 5; };
    GameManager& m = b.start(96, 0, managerOnly());
    EXPECT_EQ(m.totalBots, 0);
    b.seconds(5.0);
    EXPECT_EQ(m.number, 0);
    EXPECT_EQ(m.numberBotAll, 0);
    EXPECT_TRUE(m.isMissionSuccess);
}

TEST(WaveTest, FirstEnemyComesAtOneTenthOfASecond) {
    BattleFixture b;
    b.writeLevel(3, {4, 0, 0, 0});
    GameManager& m = b.start(3, 2, managerOnly());
    b.t.frames(5);
    EXPECT_EQ(m.number, 0);
    b.t.frames(2);
    EXPECT_EQ(m.number, 1);
    EXPECT_EQ(b.bots().size(), 1u);
}

struct Mix {
    BattleFixture::Counts counts;
    std::size_t typesLeftAtStart;
};

class WaveMixTest : public ::testing::TestWithParam<Mix> {};

// Only the types with enemies are sent, exactly as many as the level gives, and a type leaves the
// draw as soon as its last tank is sent.
TEST_P(WaveMixTest, SendsExactlyTheLevelsTanks) {
    const Mix mix = GetParam();
    BattleFixture b;
    b.writeLevel(5, mix.counts);
    GameManager& m = b.start(5, 2, managerOnly());
    ASSERT_EQ(m.valueBot.size(), mix.typesLeftAtStart);
    ASSERT_EQ(m._listBot.size(), mix.typesLeftAtStart);
    const int total = std::accumulate(mix.counts.begin(), mix.counts.end(), 0);
    EXPECT_EQ(m.totalBots, total);
    EXPECT_EQ(m.totalBotsInMap, total);
    std::array<int, 4> sent{};
    while (m.number < total) {
        const int before = m.number;
        ASSERT_TRUE(b.until([&] { return m.number > before; }, 3.0));
        b.t.frames(1); // the new tank's first tick
        for (int type = 1; type <= 4; ++type) {
            sent[static_cast<std::size_t>(type - 1)] = b.botsOfType(type);
        }
        // The lists stay parallel: each remaining entry still has tanks of its template's type.
        EXPECT_EQ(m.valueBot.size(), m._listBot.size());
        for (int v : m.valueBot) {
            EXPECT_GE(v, 1);
        }
    }
    EXPECT_EQ(sent, mix.counts);
    EXPECT_TRUE(m.valueBot.empty());
    b.seconds(3.0);
    EXPECT_EQ(m.number, total) << "nothing more once every enemy was sent";
}

INSTANTIATE_TEST_SUITE_P(Counts, WaveMixTest,
                         ::testing::Values(Mix{{0, 0, 3, 2}, 2}, Mix{{4, 0, 0, 1}, 2}, Mix{{1, 2, 3, 4}, 4}));

TEST(WaveTest, AfterTheLastTypeFourOnlyTypeThreeIsLeft) {
    BattleFixture b;
    b.writeLevel(5, {0, 0, 3, 2});
    GameManager& m = b.start(5, 2, managerOnly());
    ASSERT_TRUE(b.until(
        [&] {
            b.t.frames(1);
            return b.botsOfType(4) == 2;
        },
        20.0));
    ASSERT_EQ(m._listBot.size(), m.valueBot.size());
    if (b.botsOfType(3) < 3) {
        ASSERT_EQ(m.valueBot.size(), 1u);
        platform::Object& probe = b.t.scene().instantiate(m._listBot[0]);
        EXPECT_EQ(probe.getComponent<Bot>()->botType, 3);
        probe.destroyNow();
    }
}

// With the map full an attempt is lost, not delayed: the next tank after a kill comes on the
// period's own beat. With 25 enemies and room for 10, the last enters only after 15 are gone.
TEST(WaveTest, AFullMapSkipsAttemptsAndNeverHoldsMoreThanTheLimit) {
    BattleFixture b;
    b.writeLevel(20, {25, 0, 0, 0});
    GameManager& m = b.start(20, 2, managerOnly());
    std::vector<double> times;
    int most = 0;
    // One frame at a time, noting each rise of the count and the most ever on the map.
    auto step = [&] {
        const int before = m.number;
        b.t.frames(1);
        most = std::max(most, m.number);
        if (m.number > before) {
            times.push_back(b.elapsed());
        }
    };
    while (m.number < 10 && b.elapsed() < 40.0) {
        step();
    }
    ASSERT_EQ(m.number, 10);
    // Ten unhindered beats in a row give the period to well under a frame.
    const double period = (times[9] - times[0]) / 9.0;
    for (int i = 0; i < static_cast<int>((3.0 * period + 0.5) * 60.0); ++i) {
        step();
    }
    EXPECT_EQ(m.number, 10);
    EXPECT_EQ(std::accumulate(m.valueBot.begin(), m.valueBot.end(), 0), 15);

    int killed = 0;
    while (!m.valueBot.empty() && killed < 25) {
        while (!b.allAppeared()) {
            step();
        }
        b.bots().front()->Die();
        ++killed;
        const std::size_t spawnsBefore = times.size();
        while (times.size() == spawnsBefore && b.elapsed() < 200.0) {
            step();
        }
        // On the beat: a whole number of periods after the spawn before it, never at once.
        const double beats = (times.back() - times[times.size() - 2]) / period;
        EXPECT_GE(std::round(beats), 1.0);
        EXPECT_NEAR(beats, std::round(beats), 2.5 / 60.0 / period);
    }
    EXPECT_EQ(most, 10);
    EXPECT_EQ(killed, 15);
    EXPECT_EQ(m.botsKilled, 15);
    EXPECT_EQ(m.totalBots, 10);
}

TEST(WaveTest, DestroyAllBotTakesTenAndScoresNothing) {
    struct Case {
        int alive;
        int destroyed;
    };
    for (const Case c : {Case{12, 10}, Case{3, 3}}) {
        BattleFixture b;
        b.writeLevel(60, {c.alive, 0, 0, 0});
        GameManager& m = b.start(60, 2, managerOnly());
        ASSERT_TRUE(b.until([&] { return m.number == c.alive; }, 30.0));
        b.seconds(1.2); // every tank has appeared
        const int pointsBefore = m.playerPoint;
        const int killedBefore = m.botsKilled;
        m.DestroyAllBot();
        b.t.frames(1);
        EXPECT_EQ(static_cast<int>(b.bots().size()), c.alive - c.destroyed) << c.alive << " alive";
        EXPECT_EQ(m.botsKilled - killedBefore, c.destroyed);
        EXPECT_EQ(m.numOfBot_1_killed, c.destroyed);
        EXPECT_EQ(m.number, c.alive - c.destroyed);
        EXPECT_EQ(m.playerPoint, pointsBefore) << "a grenade's kills score nothing";
    }
}

TEST(WaveTest, ClockAllBotRestartsAFreeze) {
    BattleFixture b;
    b.writeLevel(5, {2, 0, 0, 0});
    GameManager& m = b.start(5, 2, managerOnly());
    ASSERT_TRUE(b.until([&] { return m.number == 2; }, 10.0));
    b.seconds(1.5);
    const std::vector<Bot*> bots = b.bots();
    ASSERT_EQ(bots.size(), 2u);
    ASSERT_FALSE(bots[0]->isClock) << "one roams";
    bots[1]->clocked();
    b.seconds(5.0); // the other has been frozen for 5 of its 7 s
    m.ClockAllBot();
    for (Bot* bot : bots) {
        EXPECT_TRUE(bot->isClock);
        EXPECT_FLOAT_EQ(bot->clockTimeCounter, 0.0f);
    }
    b.seconds(6.5);
    for (Bot* bot : bots) {
        EXPECT_TRUE(bot->isClock) << "7 s from the last freeze, not from the first";
    }
    b.seconds(1.0);
    for (Bot* bot : bots) {
        EXPECT_FALSE(bot->isClock);
    }
}

} // namespace
