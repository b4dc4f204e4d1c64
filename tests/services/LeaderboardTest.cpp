/*
 * Follows a score from the saved result of a battle to the leaderboard. The first half writes the
 * save keys as a battle would, runs ReportScore's two calls and compares the totals that reached
 * the simulated game services. The second half drives RankManager: signing in before the board
 * opens, closing it, and refusing a second copy. The saved keys carry over from one report to the
 * next within a test, so each total builds on the wins before it.
 */
#include "ServicesFixture.h"

#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "services/ReportScore.h"

#include <gtest/gtest.h>

namespace {

class LeaderboardTest : public ::testing::Test, public ServicesFixture {
protected:
    // Each call makes a new SaveStore over the same prefs, so a test reads what ReportScore wrote
    // without keeping a store in step.
    SaveStore store() { return SaveStore(t.engine.prefs()); }
    platform::sdk::SimulatedGameServices& games() { return *t.engine.services().simulatedGameServices(); }
    // Returns every total sent so far in sending order, not just the latest, and checks on the way
    // that each went to the configured board.
    std::vector<std::int64_t> reported() {
        std::vector<std::int64_t> out;
        for (const auto& s : games().store().all()) {
            EXPECT_EQ(s.leaderboard, "board");
            out.push_back(s.score);
        }
        return out;
    }
    /// A won battle of `level` with `score` points, as the battle leaves the keys for the result screen.
    void win(int level, int score) {
        SaveStore s = store();
        s.setInt(SaveKeys::levelPicked, level);
        s.setInt(SaveKeys::score, score);
        s.setString(SaveKeys::isGameSuccess, SaveKeys::successTrue);
        // The unlock mark never goes down: win(3) sets it to 4, and a later win(1) would leave it
        // at 4 instead of 2.
        s.setInt(SaveKeys::levelUnlock, std::max(s.getInt(SaveKeys::levelUnlock, 0), level + 1));
    }
    /// The result screen's two calls, on a fresh ReportScore as each result screen makes one.
    ReportScore& report(bool beforeFirstTick = false) {
        platform::Object& o = t.scene().createObject("ReportScore");
        ReportScore& r = o.addComponent<ReportScore>();
        // Skipping this frame makes both calls reach the component before its first tick.
        if (!beforeFirstTick) {
            t.frames(1);
        }
        // Storing comes first, because the total reported next has to include this battle's score.
        r.ScoreLevel();
        r.ReportScoreLevel();
        t.frames(1);
        o.destroyNow();
        return r;
    }
};

// The totals are 700, then 700 + 1500 = 2200, then 700 + 1200 = 1900. Level 3 keeps its latest
// win, not its best, and level 2, never won, adds nothing.
TEST_F(LeaderboardTest, ALowerSecondWinReplacesTheLevelsScoreAndLowersTheTotal) {
    makeWrappers();
    win(1, 700);
    report();
    win(3, 1500);
    report();
    win(3, 1200);
    report();
    EXPECT_EQ(store().getInt(SaveKeys::levelScore(3), 0), 1200);
    EXPECT_EQ(reported(), (std::vector<std::int64_t>{700, 2200, 1900}));
}

TEST_F(LeaderboardTest, TheTotalCountsEarlierLevelsWhenTheResultScreenReportsBeforeTheFirstTick) {
    makeWrappers();
    win(1, 700);
    report();
    win(2, 800);
    report(/*beforeFirstTick=*/true);
    // 700 + 800. A total of 800 would mean that the earlier level's score had not been read yet
    // when the report was made.
    EXPECT_EQ(reported().back(), 1500);
}

TEST_F(LeaderboardTest, ALossStoresNothingButTheTotalIsStillReported) {
    makeWrappers();
    win(2, 900);
    report();
    store().setString(SaveKeys::isGameSuccess, SaveKeys::successFalse);
    // A score that differs from the stored 900, so that a wrongly stored loss would show up.
    store().setInt(SaveKeys::score, 50);
    report();
    EXPECT_EQ(store().getInt(SaveKeys::levelScore(2), 0), 900);
    EXPECT_EQ(reported(), (std::vector<std::int64_t>{900, 900}));
}

TEST_F(LeaderboardTest, ALevelOutsideTheCampaignIsRefusedNotWrittenOutOfRange) {
    makeWrappers();
    // Values on both sides of the valid range 1 to 95: 0 and 96 are its nearest neighbours, the
    // others lie further out.
    for (int level : {0, -1, 96, 1000}) {
        win(1, 100);
        store().setInt(SaveKeys::levelPicked, level);
        store().setInt(SaveKeys::levelUnlock, 96);
        ReportScore& r = report();
        (void)r;
        EXPECT_FALSE(t.engine.prefs().hasKey(SaveKeys::levelScore(level))) << level;
    }
    EXPECT_TRUE(t.engine.log().contains("ReportScore: level 96 is not a level"));
    // All zeros, because win writes only the battle's keys. The refused level stores no score, and
    // no other level has one to add.
    EXPECT_EQ(reported(), (std::vector<std::int64_t>{0, 0, 0, 0}));
}

// 2,000,000,000 still fits a 32-bit int, but two of them do not. The expected sum of
// 190,000,000,000 is reached only if the adding is done in 64 bits.
TEST_F(LeaderboardTest, ScoresAreSummedOverEveryUnlockedLevelWithoutOverflow) {
    makeWrappers();
    for (int n = 1; n <= 95; ++n) {
        store().setInt(SaveKeys::levelScore(n), 2'000'000'000);
    }
    store().setInt(SaveKeys::levelUnlock, 96);
    // Marked as a loss so that ScoreLevel leaves the prepared level scores alone.
    store().setString(SaveKeys::isGameSuccess, SaveKeys::successFalse);
    report();
    EXPECT_EQ(reported().back(), 95LL * 2'000'000'000LL);
}

TEST_F(LeaderboardTest, OpeningTheLeaderboardSignedOutSignsInFirstEvenWhenTheSignInFails) {
    // Set before the wrappers exist, because RankManager tries to sign in by itself during the
    // first frames.
    t.engine.services().simulation().signInRefused = true;
    makeWrappers();
    t.frames(2);
    EXPECT_TRUE(t.engine.log().contains("RankManager: sign-in failed"));
    ASSERT_FALSE(games().isAuthenticated());
    // The fixture's delay is 0. Half a second opens a gap in which the sign-in is still pending
    // and the board must not be showing yet.
    t.engine.services().simulation().signInSeconds = 0.5;
    RankManager::instance->showRank();
    t.frames(1);
    EXPECT_FALSE(games().showingLeaderboard()) << "the sign-in comes first";
    run(0.5);
    EXPECT_TRUE(games().showingLeaderboard());
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
}

TEST_F(LeaderboardTest, TheLeaderboardListsTheTopScoresAndClosesByTouchEscapeOrB) {
    makeWrappers();
    t.frames(1);
    ASSERT_TRUE(games().isAuthenticated());
    // The last value is neither the highest nor the lowest, so the 900 expected below can only
    // come from keeping the latest one.
    for (std::int64_t s : {300, 1200, 900}) {
        RankManager::instance->reportScore(s);
    }
    for (int way = 0; way < 3; ++way) {
        RankManager::instance->showRank();
        t.frames(1);
        ASSERT_TRUE(games().showingLeaderboard());
        // The player's standing is their latest total, listed once.
        platform::Object* first = t.scene().find("Score 1");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getComponent<platform::Text>()->text(), "900");
        EXPECT_EQ(t.scene().find("Score 2"), nullptr);
        if (way == 0) {
            ASSERT_TRUE(tap("LeaderboardClose"));
        } else if (way == 1) {
            t.engine.input().pushKey("Escape", true);
        } else {
            t.engine.input().pushPadButton(platform::PadButton::B, true);
        }
        t.frames(1);
        // Lets go of the key or button, so that it is not still held when the board opens for the
        // next round.
        t.engine.input().releaseAll();
        t.frames(1);
        EXPECT_FALSE(games().showingLeaderboard()) << way;
        EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    }
}

TEST_F(LeaderboardTest, ASecondRankManagerTakesItselfOutAndSendsNothing) {
    makeWrappers();
    t.frames(1);
    RankManager& copy = t.scene().createObject("RankManager copy").addComponent<RankManager>();
    t.frames(1);
    EXPECT_TRUE(copy.removed());
    EXPECT_FALSE(copy.enabled());
    EXPECT_NE(RankManager::instance.get(), &copy);
    // Even a direct call on the removed copy must send nothing, or one score could be reported
    // twice.
    copy.reportScore(5);
    EXPECT_TRUE(reported().empty());
}

} // namespace
