/*
 * Plays the continue offer from end to end: a real level is lost, the offer's Watch button starts
 * a simulated video, and the reward goes through the game's own receivers instead of the fixture's
 * counters. The battle can be lost through the last life or the fallen base, and each way is
 * watched to the end. A video closed early must leave the offer as it was. The time scale is
 * checked along the way, since the offer, the video and the resumed battle all act on it.
 */
#include "ServicesFixture.h"

#include "battle/GameManager.h"
#include "battle/MainHouse.h"
#include "combat/Player.h"
#include "content/GameScenes.h"
#include "screens/PanelContinue.h"

#include <gtest/gtest.h>

namespace {

/// Level 1 started as the level pick would, through "Boot" with its real service wrappers.
class ContinueVideoTest : public ::testing::Test, public ServicesFixture {
protected:
    void SetUp() override {
        content::GameStart start;
        start.level = 1;
        ASSERT_TRUE(content::registerGameScenes(t.engine, start));
        t.engine.loadSceneNow("Boot");
        // Covers both the move from "Boot" to "Map 1" and the loading of the first video.
        run(loadSeconds);
        ASSERT_EQ(t.scene().name(), "Map 1");
        ASSERT_TRUE(GameManager::instance);
    }
    /// Seconds of play at time scale 1 (the player's shield runs out in 9 s after each return).
    void play(double seconds) { run(seconds); }
    // Works only once the shield has run out, so callers play long enough first. A failed ASSERT
    // in a helper returns from the helper alone; the test itself goes on.
    void killPlayer() {
        platform::Object* player = t.scene().find("Player");
        ASSERT_NE(player, nullptr);
        player->sendMessage("GetShooted");
        t.frames(1);
    }
    void watchToTheEnd() {
        ASSERT_TRUE(PanelContinue::instance);
        ASSERT_TRUE(tap("Watch"));
        // The tap is acted on in the next frame, so the video is not looked for before that.
        t.frames(1);
        EXPECT_TRUE(adOnScreen());
        EXPECT_EQ(t.engine.time().timeScale(), 0.0f) << "the battle waits under the video";
        run(videoSeconds);
        EXPECT_FALSE(adOnScreen());
    }
};

TEST_F(ContinueVideoTest, WatchingAfterTheLastLifeGivesALifeMoreAndTheBattleGoesOn) {
    // Three rounds use up all three lives. Each plays 10.5 s, longer than the 9 s shield, so that
    // the hit counts.
    for (int life = 0; life < 3; ++life) {
        play(10.5);
        killPlayer();
    }
    play(2.5); // the offer comes 2 s after the last life
    ASSERT_EQ(GameManager::instance->playerLive, 0);
    ASSERT_TRUE(PanelContinue::instance) << "the continue offer is up";
    watchToTheEnd();
    EXPECT_FALSE(PanelContinue::instance);
    EXPECT_EQ(GameManager::instance->playerLive, 1);
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(countEvents("WATCHVIDEO"), 1);
    // The life is granted at once, but the tank needs some play time to appear again.
    play(1.5);
    EXPECT_NE(t.scene().find("Player"), nullptr) << "the tank is back";
    EXPECT_EQ(t.scene().name(), "Map 1");
}

TEST_F(ContinueVideoTest, WatchingAfterTheBaseFellRebuildsItAndTheBattleGoesOn) {
    play(1.0);
    // Brings the base down by message, without having to play an enemy attack.
    MainHouse::instance->object().sendMessage("Explore");
    play(1.5);
    ASSERT_TRUE(PanelContinue::instance);
    watchToTheEnd();
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    const double before = t.engine.time().time();
    play(3.0);
    // Asks for 2 s out of the 3 s played, leaving a margin while still failing if the scale had
    // stayed at 0.
    EXPECT_GT(t.engine.time().time(), before + 2.0) << "scaled time runs again";
    EXPECT_EQ(t.scene().name(), "Map 1");
    EXPECT_EQ(countEvents("WATCHVIDEO"), 1);
}

TEST_F(ContinueVideoTest, AVideoClosedEarlyKeepsTheOfferOpenAndPaysNothing) {
    play(1.0);
    MainHouse::instance->object().sendMessage("Explore");
    play(1.5);
    ASSERT_TRUE(tap("Watch"));
    // A third of the video's length, so it is still up and can be closed by hand.
    run(videoSeconds / 3);
    ASSERT_TRUE(tap("AdClose"));
    run(loadSeconds);
    EXPECT_TRUE(PanelContinue::instance) << "the offer waits for another try or Cancel";
    // The video found the offer's 0 and gave it back. Any other value would let the battle run on
    // behind the open panel.
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    EXPECT_EQ(countEvents("WATCHVIDEO"), 0);
}

} // namespace
