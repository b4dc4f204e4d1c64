#pragma once

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedVideoAd.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::sdk {

/// An advertising SDK: banner, full-screen and rewarded-video formats. All calls and events on the main
/// thread; events are delivered by the main loop.
class AdService {
public:
    virtual ~AdService() = default;
    /// Once at start, with the application identifier (never called with an empty one).
    virtual void initialize(std::string_view appId) = 0;
    virtual bool initialized() const = 0;
    virtual AdRequest buildRequest() const { return {}; }
    /// Screen pixels per density-independent unit.
    virtual float deviceScale() const = 0;
    /// The anchored adaptive banner size for the current orientation at `widthDp`.
    virtual AdSize adaptiveBannerSize(int widthDp) const = 0;
    virtual std::unique_ptr<BannerView> createBanner(std::string_view unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) = 0;
    /// The one shared rewarded-video object; it lives as long as the service.
    virtual RewardedVideoAd& rewardedVideo() = 0;
    /// Main loop: the engine calls it once a frame, after the game's timers; the SDK delivers its
    /// events and runs its screens here.
    virtual void update() {}
};

} // namespace platform::sdk
