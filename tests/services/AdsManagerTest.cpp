/*
 * Drives AdsManager frame by frame on simulated advertisements and checks what is on screen, the
 * engine's time scale, and the counters that stand in for the reward receivers. The cases on the
 * shared fixture begin with a full-screen ad and a video already loaded, so they go straight to
 * showing, closing or running out an ad and then to the load that follows. The mode tests at the
 * end build a ServicesFixture in each loop pass instead, because they must change fields before
 * the first frame runs.
 */
#include "ServicesFixture.h"

#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

class AdsManagerTest : public ::testing::Test, public ServicesFixture {
protected:
    void SetUp() override {
        // Must come before any frame: it fills in the identifiers and receivers that AdsManager
        // works with from its first tick.
        makeWrappers();
        run(loadSeconds); // first ticks, then the full-screen ad and the video arrive
    }
    /// Asks for a video of `kind` and lets it run to its end.
    void watch(int kind) {
        // The kind travels in a field because showRewardAdsVideo takes no argument, so it has to
        // be set before the call.
        ads->numberReward = kind;
        ads->showRewardAdsVideo();
        // 0.5 s becomes 30 frames plus 2, which leaves room for the video to close and the reward
        // to be delivered.
        run(videoSeconds);
    }
};

// The first show is at second 0 and the later tries are at 30, 60 and 61. Only the last one shows,
// so the spacing must be exceeded, not just reached. It also proves that a refused try does not
// restart the spacing, since 61 is only one second after the try at 60.
TEST_F(AdsManagerTest, TheFirstFullScreenAdShowsAtOnceAndASecondLeaveWithinTheSpacingShowsNone) {
    ASSERT_TRUE(ads->interstitial && ads->interstitial->isLoaded());
    ads->showFullAds();
    EXPECT_TRUE(adOnScreen());
    run(videoSeconds); // it closes itself; the next one loads
    run(loadSeconds);
    ASSERT_FALSE(adOnScreen());
    ASSERT_TRUE(ads->interstitial->isLoaded());

    advanceClock(30);
    ads->showFullAds();
    EXPECT_FALSE(adOnScreen()) << "two leaves within 60 s show one advertisement";
    advanceClock(30); // 60 s exactly is still inside the spacing
    ads->showFullAds();
    EXPECT_FALSE(adOnScreen());
    advanceClock(1);
    ads->showFullAds();
    EXPECT_TRUE(adOnScreen());
}

// A show that finds nothing loaded must not count as a show. If it stamped the clock, the last
// call here would be held back for 60 s although the player had seen no advertisement.
TEST_F(AdsManagerTest, AFullScreenAdNotLoadedIsAskedForAgainAndTheSpacingClockStays) {
    t.engine.services().simulation().loadsFail = true;
    ads->requestFullAds(); // the loaded one is replaced by one that never arrives
    run(loadSeconds);
    ads->showFullAds();
    EXPECT_FALSE(adOnScreen());
    // Still the starting value, so the failed show left no mark on the spacing.
    EXPECT_EQ(ads->lastTimeShowAds, AdsManager::earliestTime());
    t.engine.services().simulation().loadsFail = false;
    ads->showFullAds(); // a new load starts ...
    run(loadSeconds);
    ads->showFullAds(); // ... and shows now, with no 60 s wait
    EXPECT_TRUE(adOnScreen());
}

TEST_F(AdsManagerTest, AFullScreenAdPausesTheGameAndGivesBackTheScaleItFound) {
    t.engine.time().setTimeScale(1.0f);
    ads->showFullAds();
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    // Closed by hand rather than by running out, so the scale must come back on this path too.
    ASSERT_TRUE(tap("AdClose"));
    t.frames(1);
    EXPECT_FALSE(adOnScreen());
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
}

struct RewardCase {
    int kind;
    int shop, player, house; // rewards granted
    int events;              // "WATCHVIDEO" logged
};

// Takes WithParamInterface rather than TestWithParam, because AdsManagerTest already derives from
// ::testing::Test and a second such base would be ambiguous.
class RewardKindTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardKindTest, AVideoWatchedToItsEndPaysItsKindOnceAndLogsOneEvent) {
    const RewardCase c = GetParam();
    watch(c.kind);
    EXPECT_FALSE(adOnScreen());
    EXPECT_EQ(received.shopVideo, c.shop);
    EXPECT_EQ(received.playerContinue, c.player);
    EXPECT_EQ(received.houseContinue, c.house);
    EXPECT_EQ(countEvents("WATCHVIDEO"), c.events);
    // The counters only go up, so a sum of zero means that neither notice was shown.
    EXPECT_EQ(received.levelPickNotice + received.continueNotice, 0);
}

// Kinds 1 to 3 each pay exactly one receiver: {2, 0, 1, 0, 1} means kind 2 raises playerContinue
// once and logs one event. Kinds 0 and 4 lie just outside that range; their video still plays but
// pays and logs nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, RewardKindTest,
                         ::testing::Values(RewardCase{1, 1, 0, 0, 1}, RewardCase{2, 0, 1, 0, 1},
                                           RewardCase{3, 0, 0, 1, 1}, RewardCase{0, 0, 0, 0, 0},
                                           RewardCase{4, 0, 0, 0, 0}));

TEST_F(AdsManagerTest, AVideoClosedEarlyPaysNothingAndTheNextOneLoads) {
    ads->numberReward = 2;
    ads->showRewardAdsVideo();
    // 17 frames, well short of the 30 the video needs, so it is still showing when the close
    // button is tapped.
    run(videoSeconds / 2);
    ASSERT_TRUE(adOnScreen());
    ASSERT_TRUE(tap("AdClose"));
    // Runs past the moment the video would have ended, to catch a reward that arrives late.
    run(videoSeconds);
    EXPECT_EQ(received.playerContinue, 0);
    EXPECT_EQ(countEvents("WATCHVIDEO"), 0);
    run(loadSeconds);
    EXPECT_TRUE(ads->rewardBasedVideo->isLoaded());
}

TEST_F(AdsManagerTest, EscapeClosesAVideoEarlyToo) {
    ads->numberReward = 3;
    ads->showRewardAdsVideo();
    // Gives the video time to come up, so that the key press reaches it.
    t.frames(2);
    t.engine.input().pushKey("Escape", true);
    t.frames(1);
    t.engine.input().pushKey("Escape", false);
    run(videoSeconds);
    EXPECT_EQ(received.houseContinue, 0);
}

TEST_F(AdsManagerTest, AShopVideoWithNoneLoadedShowsTheNoticeAndGrantsNothing) {
    watch(1); // the loaded one is spent; the next is still loading
    // Clears only the fixture's counters. The event store keeps the first video's entry, which is
    // why the count below is 1 and not 0.
    received = {};
    ads->numberReward = 1;
    ads->showRewardAdsVideo();
    EXPECT_FALSE(adOnScreen());
    EXPECT_EQ(received.levelPickNotice, 1);
    EXPECT_EQ(received.continueNotice, 0);
    run(videoSeconds);
    EXPECT_EQ(received.shopVideo, 0);
    EXPECT_EQ(countEvents("WATCHVIDEO"), 1) << "only the first video's";
}

TEST_F(AdsManagerTest, AContinueVideoWithNoneLoadedShowsThePanelsNotice) {
    // Set after SetUp has loaded a video, so watch(2) can still play that one; it is the
    // replacement that never arrives.
    t.engine.services().simulation().loadsFail = true;
    watch(2);
    // Drops the reward that watch(2) rightly earned, leaving only what the two empty tries
    // produce.
    received = {};
    for (int kind : {2, 3}) {
        ads->numberReward = kind;
        ads->showRewardAdsVideo();
        run(loadSeconds);
    }
    EXPECT_EQ(received.continueNotice, 2);
    EXPECT_EQ(received.levelPickNotice, 0);
    EXPECT_EQ(received.playerContinue + received.houseContinue, 0);
}

// The video finds scale 0 and must give back 0, while the receiver sets 1. Ending at 1 proves that
// the old scale is not put back after the reward has been paid, which would freeze the battle
// again.
TEST_F(AdsManagerTest, AVideoOverAPausedBattleLeavesItPausedForTheRewardToResume) {
    t.engine.time().setTimeScale(0.0f); // the continue offer is up
    ads->receivers.playerContinue = [this] {
        ++received.playerContinue;
        t.engine.time().setTimeScale(1.0f); // the panel resumes the battle
    };
    ads->numberReward = 2;
    ads->showRewardAdsVideo();
    const double before = t.engine.time().time();
    run(videoSeconds / 2);
    EXPECT_EQ(t.engine.time().time(), before) << "scaled time stands still under the video";
    run(videoSeconds);
    EXPECT_EQ(received.playerContinue, 1);
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, ASecondCopyDestroysItsObjectAndTheFirstLivesOnThroughLoads) {
    t.engine.registerScene("Other", [](platform::Scene&) {});
    platform::Object& copy = t.scene().createObject("AdsManager copy");
    // A handle turns false once its object is destroyed, so it can be tested afterwards where the
    // plain reference could not.
    const platform::Handle<platform::Object> handle = copy.handle();
    copy.addComponent<AdsManager>();
    EXPECT_FALSE(handle) << "the copy's object is gone";
    ASSERT_TRUE(t.engine.loadSceneNow("Other"));
    EXPECT_EQ(AdsManager::instance.get(), ads);
    EXPECT_TRUE(ads->rewardBasedVideo->isLoaded());
}

TEST_F(AdsManagerTest, ItsDestructionIsLoggedAndDropsWhatItHeld) {
    ads->object().destroyNow();
    EXPECT_TRUE(t.engine.log().contains("InterstitialAdTest was destroyed!"));
    EXPECT_FALSE(AdsManager::instance);
}

// The choice falls in the first frame, so the fields are set between makeWrappers and that frame.
// With testing on, idFull keeps the "test-full" given by makeWrappers and idApp stays empty; with
// it off, the Android values replace both and the ad service is initialised.
TEST(AdsManagerModes, ProductionIdentifiersAreUsedOnlyWhenTestingIsOff) {
    for (bool testing : {true, false}) {
        ServicesFixture f;
        f.makeWrappers();
        f.ads->isTesting = testing;
        f.ads->idAppAndroid = "app-prod";
        f.ads->idFullAndroid = "full-prod";
        f.t.frames(1);
        EXPECT_EQ(f.ads->idApp, testing ? "" : "app-prod");
        EXPECT_EQ(f.ads->idFull, testing ? "test-full" : "full-prod");
        EXPECT_EQ(f.t.engine.services().ads().initialized(), !testing);
    }
}

TEST(AdsManagerModes, ABannerAppearsAtItsAnchorUnlessHiddenBeforeItArrived) {
    for (bool hideFirst : {false, true}) {
        ServicesFixture f;
        f.makeWrappers();
        f.ads->isHasBanner = true;
        f.ads->bannerPosition = 1; // bottom
        // Hiding comes before any frame, so there is no banner yet to hide. The wish has to be
        // remembered until the banner arrives, which is then loaded but not visible.
        if (hideFirst) {
            f.ads->hideBanner();
        }
        f.run(ServicesFixture::loadSeconds);
        ASSERT_TRUE(f.ads->bannerView);
        EXPECT_TRUE(f.ads->isBannerLoaded);
        EXPECT_EQ(f.ads->bannerView->isVisible(), !hideFirst);
        // Called in both passes, so the position checks below also cover a banner that was hidden
        // first.
        f.ads->showBanner();
        f.t.frames(1);
        platform::Object* strip = f.t.scene().find("AdBannerStrip");
        ASSERT_NE(strip, nullptr);
        // y counts up from the bottom edge, so 0 is the bottom. A centre of 640 and a width of
        // 1280 describe a strip across the whole test screen.
        const platform::Rect r = strip->getComponent<platform::RectTransform>()->screenRect();
        EXPECT_NEAR(r.y, 0.0f, 0.5f) << "on the bottom edge";
        EXPECT_NEAR(r.center().x, 640.0f, 0.5f) << "centred";
        EXPECT_NEAR(r.width, 1280.0f, 2.0f) << "the adaptive banner spans the safe width";
        EXPECT_TRUE(f.ads->bannerView->isVisible());
    }
}

} // namespace
