#pragma once

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/SimContext.h"
#include "platform/sdk/SimulatedRewardedVideo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

/// The simulated advertising SDK: test banners, full-screen advertisements and one rewarded video,
/// loads that take `loadSeconds` (or fail), screens drawn over the game on unscaled time. The objects
/// it makes must not outlive it (the engine keeps it until the scene is gone).
class SimulatedAds final : public AdService {
public:
    explicit SimulatedAds(SimContext context);

    void initialize(std::string_view appId) override;
    bool initialized() const override { return initialized_; }
    float deviceScale() const override { return deviceScaleFor(context_.engine); }
    AdSize adaptiveBannerSize(int widthDp) const override;
    std::unique_ptr<BannerView> createBanner(std::string_view unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) override;
    RewardedVideoAd& rewardedVideo() override { return video_; }
    void update() override;

    /// Puts an advertisement on the screen; `done` runs on the main loop when it has gone, unless
    /// `owner` has gone first.
    void present(AdScreen::Format format, const std::string& unitId, double seconds,
                 std::weak_ptr<void> owner, std::function<void(AdScreen::Outcome)> done);
    /// Whether an advertisement covers the screen now.
    bool presenting() const { return !shown_.empty(); }

    /// Screen pixels per density-independent unit: a phone's short side is about 360 of them.
    static float deviceScaleFor(const Engine& engine);

private:
    struct Shown {
        std::unique_ptr<AdScreen> screen;
        std::weak_ptr<void> owner;
        std::function<void(AdScreen::Outcome)> done;
    };

    SimContext context_;
    SimulatedRewardedVideo video_;
    std::vector<Shown> shown_;
    bool initialized_ = false;
};

} // namespace platform::sdk
