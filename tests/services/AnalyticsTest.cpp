/*
 * Checks how FBManager passes game events to the analytics service and how it pauses the game
 * while the service's own screen is up. Most cases read back the simulated service's event store;
 * two put in a small fake of their own, for a service that never becomes ready and for one that
 * records whatever reaches it. Initialisation completes in a frame after the wrappers are made, so
 * the point at which a test runs its first frame decides which events count. The last test leaves
 * the wrappers to the "Boot" scene and counts the event of a real battle start.
 */
#include "ServicesFixture.h"

#include "content/GameScenes.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <gtest/gtest.h>

namespace {

class AnalyticsTest : public ::testing::Test, public ServicesFixture {
protected:
    // Dereferences the simulated service unchecked, so it is only for tests that have not put in a
    // fake. In the same way, fb() needs makeWrappers to have run first.
    platform::sdk::SimulatedAnalytics& sdk() { return *t.engine.services().simulatedAnalytics(); }
    FBManager& fb() { return *FBManager::instance; }
};

TEST_F(AnalyticsTest, EventsBeforeTheSdkIsInitialisedAreDroppedAndLaterOnesStored) {
    makeWrappers();
    fb().logEventLevel(3); // initialisation completes on the main loop, not yet
    t.frames(1);
    fb().logEventLevel(4);
    fb().logEventReward();
    fb().logEventPurChase();
    // LEVEL3 is missing because it was logged before the first frame and is not kept for later.
    // The activation event leads because it is sent as soon as initialisation completes.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{platform::sdk::SimulatedAnalytics::activationEvent,
                                                      "LEVEL4", "WATCHVIDEO", "PURCHASE"}));
    for (const auto& e : sdk().store().all()) {
        // The fixture's clock stands still unless a test advances it, so every entry bears the
        // starting time.
        EXPECT_EQ(e.time, "2026-12-24 12:00:00");
        EXPECT_EQ(e.parameters, "{}");
    }
}

TEST_F(AnalyticsTest, ASecondCopyDestroysItsObjectAndSendsNothing) {
    makeWrappers();
    t.frames(1);
    platform::Object& copy = t.scene().createObject("FBManager copy");
    const platform::Handle<platform::Object> handle = copy.handle();
    copy.addComponent<FBManager>();
    t.frames(1);
    EXPECT_FALSE(handle) << "the copy's object is gone";
    // Two FBManagers were created but the app was activated once: the copy went away before it
    // could activate anything.
    EXPECT_EQ(countEvents(platform::sdk::SimulatedAnalytics::activationEvent), 1);
}

// The second case, 0 to 0, matters most: setting the scale to a fixed 1 on return would pass the
// first case but resume a game that was already paused.
struct HideCase {
    float found;    // the game's time scale when the SDK's screen comes up
    float expected; // after it has gone
};

class HideTest : public AnalyticsTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideTest, TheSdksScreenPausesTheGameAndGivesBackTheScaleItFound) {
    makeWrappers();
    t.frames(1);
    t.engine.time().setTimeScale(GetParam().found);
    sdk().coverGame(true);
    t.frames(1);
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    sdk().coverGame(true); // told twice: the pause it made must not become the scale it found
    t.frames(1);
    sdk().coverGame(false);
    t.frames(1);
    EXPECT_EQ(t.engine.time().timeScale(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, HideTest,
                         ::testing::Values(HideCase{1.0f, 1.0f},
                                           HideCase{0.0f, 0.0f} /* paused or offer open */));

// With no hide before it there is no remembered scale to give back. Applying a default one here
// would unpause the game.
TEST_F(AnalyticsTest, BeingShownWithoutHavingBeenHiddenChangesNothing) {
    makeWrappers();
    t.frames(1);
    t.engine.time().setTimeScale(0.0f);
    fb().OnHideUnity(true);
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
}

TEST_F(AnalyticsTest, AnInitialisationThatFailsIsLoggedAndNoEventIsSent) {
    // Reports that initialisation has finished while isInitialized stays false, which is how a
    // failed start looks to FBManager.
    struct NeverReady final : platform::sdk::AnalyticsService {
        bool isInitialized() const override { return false; }
        void initialize(std::function<void()> onInit, std::function<void(bool)>) override {
            onInit_ = onInit;
        }
        void activateApp() override { ++activations; }
        void logAppEvent(std::string_view, const platform::sdk::EventParameters&) override { ++events; }
        void update() override {
            if (onInit_) {
                // Empties the member before calling, so the callback runs once however many frames
                // call update.
                auto f = std::exchange(onInit_, {});
                f();
            }
        }
        std::function<void()> onInit_;
        int activations = 0;
        int events = 0;
    };
    auto fake = std::make_unique<NeverReady>();
    // Taken before the move below. The object itself does not move when its unique_ptr does, so
    // the reference stays good while the services own the fake.
    NeverReady& sdk = *fake;
    // Comes before makeWrappers, so that FBManager initialises this service and not the simulated
    // one.
    t.engine.services().setAnalytics(std::move(fake));
    makeWrappers();
    t.frames(1);
    fb().logEventLevel(1);
    EXPECT_TRUE(t.engine.log().contains("Failed to Initialize the analytics SDK"));
    EXPECT_EQ(sdk.activations + sdk.events, 0);
}

TEST_F(AnalyticsTest, ARunPlayedApartSendsNoEventToTheSdk) {
    // Ready from the start and records names only, so an empty list can only mean that nothing was
    // sent. The fixture's eventNames reads the simulated service and would not see this one.
    struct Counting final : platform::sdk::AnalyticsService {
        bool isInitialized() const override { return true; }
        void initialize(std::function<void()>, std::function<void(bool)>) override {}
        void activateApp() override {}
        void logAppEvent(std::string_view name, const platform::sdk::EventParameters&) override {
            names.emplace_back(name);
        }
        void update() override {}
        std::vector<std::string> names;
    };
    auto fake = std::make_unique<Counting>();
    Counting& sdk = *fake;
    t.engine.services().setAnalytics(std::move(fake));
    makeWrappers();
    t.frames(1);
    t.engine.playApart();
    fb().logEventLevel(7);
    t.engine.rejoin();
    fb().logEventLevel(8);
    // LEVEL7 is absent even after rejoin, so events logged while playing apart are dropped, not
    // held back and sent later.
    EXPECT_EQ(sdk.names, (std::vector<std::string>{"LEVEL8"}));
}

// The event belongs to the start of the battle scene, not to a first visit: loading "Map 12" again
// takes the count from 1 to 2. Both difficulties are run, each in a fresh engine, to show that the
// rule does not depend on them.
TEST(BattleStartEvent, Level12IsLoggedOncePerBattleStartIncludingReplays) {
    for (const char* difficulty : {"easy", "hard"}) {
        ServicesFixture f;
        content::GameStart start;
        start.level = 12;
        start.difficulty = difficulty;
        ASSERT_TRUE(content::registerGameScenes(f.t.engine, start));
        f.t.engine.loadSceneNow("Boot");
        f.t.frames(3); // Boot moves on to "Map 12"
        ASSERT_EQ(f.t.scene().name(), "Map 12");
        EXPECT_EQ(f.countEvents("LEVEL12"), 1);
        f.t.engine.loadScene("Map 12"); // "Replay"
        f.t.frames(3);
        EXPECT_EQ(f.countEvents("LEVEL12"), 2);
        EXPECT_FALSE(f.t.engine.log().contains("Analytics event:"));
    }
}

} // namespace
