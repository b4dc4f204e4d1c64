#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

/// Reports app events to the analytics SDK (the start of every campaign level, every paid-out rewarded
/// video) and pauses the game while that SDK's own screen covers it. A persistent single instance made
/// by "Boot": it survives scene loads, and a later copy destroys its own object at once.
class FBManager final : public platform::Component {
public:
    static platform::Handle<FBManager> instance;

    /// "LEVEL" + the level in decimal; dropped unless the SDK is initialised.
    void logEventLevel(int level);
    /// "WATCHVIDEO"; dropped unless the SDK is initialised.
    void logEventReward();
    /// "PURCHASE"; dropped unless the SDK is initialised. Nothing in the game calls it.
    void logEventPurChase();
    /// Completion of the SDK's initialisation.
    void InitCallback();
    /// The SDK's notice that its screen covers the game (false) or has gone (true). Hiding pauses the
    /// game; showing it again puts back the time scale found when it was hidden, so a battle that was
    /// paused (or waiting on a continue offer) stays so.
    void OnHideUnity(bool isGameShown);

protected:
    void onCreate() override;

private:
    void logEvent(const char* name) const;
    void logEvent(const std::string& name) const;

    bool hidden_ = false;
    float foundScale_ = 1.0f;
};
