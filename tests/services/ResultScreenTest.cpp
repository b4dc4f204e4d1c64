/*
 * Opens the result screen after a won battle and checks what it does with the services: the stored
 * score, the reported total, and the full-screen ad on leaving. Each test goes through "Boot"
 * first to get the real wrappers, then writes the battle's save keys and loads "GameOver". Leaving
 * waits for the buttons to appear, as a player has to, before going home.
 */
#include "ServicesFixture.h"

#include "content/GameScenes.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/GameOverManager.h"

#include <gtest/gtest.h>

namespace {

/// The result screen after a won battle, with the service wrappers "Boot" makes.
class ResultScreenTest : public ::testing::Test, public ServicesFixture {
protected:
    void open(int level) {
        ASSERT_TRUE(content::registerGameScenes(t.engine, {}));
        t.engine.loadSceneNow("Boot");
        run(loadSeconds); // the full-screen advertisement has arrived
        // The keys are written before "GameOver" loads, because the screen stores and reports the
        // score as it starts.
        SaveStore s(t.engine.prefs());
        s.setInt(SaveKeys::levelPicked, level);
        s.setInt(SaveKeys::levelUnlock, level + 1);
        s.setInt(SaveKeys::score, 1500);
        s.setString(SaveKeys::isGameSuccess, SaveKeys::successTrue);
        ASSERT_TRUE(t.engine.loadSceneNow("GameOver"));
        t.frames(1);
    }
    void leave() {
        ASSERT_TRUE(GameOverManager::instance);
        // As a player does: once the tally has brought the buttons in.
        for (int i = 0; i < 120 && !GameOverManager::instance->buttonsShown(); ++i) {
            t.frames(1);
        }
        ASSERT_TRUE(GameOverManager::instance->buttonsShown());
        GameOverManager::instance->OnHome();
        t.frames(1);
    }
};

// An ad is loaded in both rounds, so its absence comes from the level and not from an empty slot.
// The untouched spacing clock shows that none was counted as shown either.
TEST_F(ResultScreenTest, LevelsOneAndTwoNeverAskForAFullScreenAd) {
    for (int level : {1, 2}) {
        open(level);
        leave();
        EXPECT_FALSE(adOnScreen()) << level;
        EXPECT_EQ(AdsManager::instance->lastTimeShowAds, AdsManager::earliestTime());
    }
}

TEST_F(ResultScreenTest, LeavingLevelThreeShowsTheAdAndTheLevelPickWaitsForIt) {
    // Longer than the second waited below, so the ad cannot close itself before the test taps it
    // away.
    t.engine.services().simulation().fullScreenSeconds = 5.0;
    open(3);
    leave();
    EXPECT_TRUE(adOnScreen());
    run(1.0);
    EXPECT_EQ(t.scene().name(), "GameOver") << "the 0.2 s load waits while the ad covers the game";
    ASSERT_TRUE(tap("AdClose"));
    // More than the 0.2 s the load still needs once the ad is gone.
    run(0.5);
    EXPECT_EQ(t.scene().name(), "LevelPick");
}

TEST_F(ResultScreenTest, TheWinsScoreIsStoredAndTheTotalReportedWhenTheScreenStarts) {
    SaveStore(t.engine.prefs()).setInt(SaveKeys::levelScore(1), 400);
    open(2);
    EXPECT_EQ(SaveStore(t.engine.prefs()).getInt(SaveKeys::levelScore(2), 0), 1500);
    const auto reports = t.engine.services().simulatedGameServices()->store().all();
    // Must be an ASSERT: the next line reads element 0, which does not exist if nothing was
    // reported.
    ASSERT_EQ(reports.size(), 1u);
    // 400 from level 1 plus the 1500 just won on level 2.
    EXPECT_EQ(reports[0].score, 1900);
}

} // namespace
