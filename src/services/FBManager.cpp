#include "services/FBManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/sdk/OutsideServices.h"

#include <string>

platform::Handle<FBManager> FBManager::instance;

namespace {
// The title screen later asks for 30 (its own rule); until then the game runs at 60.
constexpr int startFrameRate = 60;
} // namespace

void FBManager::onCreate() {
    if (instance) {
        object().destroyNow();
        return;
    }
    time().setTargetFrameRate(startFrameRate);
    instance = platform::handleOf(this);
    object().markSurviveLoads();
    platform::sdk::AnalyticsService& sdk = engine().services().analytics();
    if (sdk.isInitialized()) {
        sdk.activateApp();
        return;
    }
    // The handlers reach the wrapper through its handle, so a late callback after it is gone does nothing.
    platform::Handle<FBManager> self = instance;
    sdk.initialize(
        [self] {
            if (self) {
                self->InitCallback();
            }
        },
        [self](bool isGameShown) {
            if (self) {
                self->OnHideUnity(isGameShown);
            }
        });
}

void FBManager::InitCallback() {
    platform::sdk::AnalyticsService& sdk = engine().services().analytics();
    if (sdk.isInitialized()) {
        sdk.activateApp();
    } else {
        engine().log().warn("Failed to Initialize the analytics SDK");
    }
}

void FBManager::OnHideUnity(bool isGameShown) {
    platform::Time& t = time();
    if (!isGameShown) {
        // A second "hidden" must not take the pause it made itself for the game's own scale.
        if (!hidden_) {
            hidden_ = true;
            foundScale_ = t.timeScale();
        }
        t.setTimeScale(0.0f);
        return;
    }
    if (hidden_) {
        hidden_ = false;
        t.setTimeScale(foundScale_);
    }
}

void FBManager::logEvent(const std::string& name) const {
    // A run played apart (the title's demo) is nobody's play: a real SDK would send it to the server
    // with the player's own events.
    if (engine().apart()) {
        return;
    }
    platform::sdk::AnalyticsService& sdk = engine().services().analytics();
    if (sdk.isInitialized()) {
        sdk.logAppEvent(name);
    }
}

void FBManager::logEvent(const char* name) const {
    logEvent(std::string(name));
}

void FBManager::logEventLevel(int level) {
    logEvent("LEVEL" + std::to_string(level));
}

void FBManager::logEventReward() {
    logEvent("WATCHVIDEO");
}

void FBManager::logEventPurChase() {
    logEvent("PURCHASE");
}
