#pragma once

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/sdk/EventStore.h"
#include "platform/sdk/OutsideServices.h"
#include "platform/sdk/SimulatedAds.h"
#include "platform/sdk/SimulatedAnalytics.h"
#include "platform/sdk/SimulatedGameServices.h"
#include "platform/ui/UiInput.h"
#include "services/AdsManager.h"
#include "services/FBManager.h"
#include "services/RankManager.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

/// The persistent wrappers in a headless engine, on the simulated services with short delays and a
/// clock the test moves. The rewards and notices land in counters instead of the screens.
class ServicesFixture {
public:
    struct Received {
        int shopVideo = 0;
        int playerContinue = 0;
        int houseContinue = 0;
        int levelPickNotice = 0;
        int continueNotice = 0;
    };

    static constexpr double loadSeconds = 0.1;
    static constexpr double videoSeconds = 0.5;

    ServicesFixture() {
        auto clock = std::make_unique<platform::FixedClock>(platform::DateTime{2026, 12, 24, 12, 0, 0});
        clock_ = clock.get();
        t.engine.setClock(std::move(clock));
        platform::sdk::SimulationSettings& s = t.engine.services().simulation();
        s.loadSeconds = loadSeconds;
        s.videoSeconds = videoSeconds;
        s.fullScreenSeconds = videoSeconds;
        s.signInSeconds = 0.0;
    }

    /// The three wrappers as "Boot" makes them, with the rewarded video on.
    void makeWrappers() {
        platform::Object& o = t.scene().createObject("AdsManager");
        ads = &o.addComponent<AdsManager>();
        ads->isHasReward = true;
        ads->idFull = "test-full";
        ads->idReward = "test-reward";
        ads->receivers = {[this] { ++received.shopVideo; }, [this] { ++received.playerContinue; },
                          [this] { ++received.houseContinue; }, [this] { ++received.levelPickNotice; },
                          [this] { ++received.continueNotice; }};
        t.scene().createObject("FBManager").addComponent<FBManager>();
        t.scene().createObject("RankManager").addComponent<RankManager>().leaderboardId = "board";
    }

    /// Frames that cover `seconds` of unscaled time and one more, at the test engine's 60 per second.
    void run(double seconds) { t.frames(static_cast<int>(seconds * 60.0) + 2); }
    void advanceClock(std::int64_t seconds) { clock_->advance(seconds); }

    bool adOnScreen() { return t.engine.services().simulatedAds()->presenting(); }
    bool tap(const char* name) {
        platform::Object* o = t.scene().find(name);
        return o && platform::uiTap(t.scene(), *o);
    }

    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& e : t.engine.services().simulatedAnalytics()->store().all()) {
            names.push_back(e.name);
        }
        return names;
    }
    int countEvents(const std::string& name) {
        const auto names = eventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    testing_support::TestEngine t;
    AdsManager* ads = nullptr;
    Received received;

private:
    platform::FixedClock* clock_ = nullptr;
};
