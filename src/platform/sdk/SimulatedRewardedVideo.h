#pragma once

#include "platform/sdk/RewardedVideoAd.h"
#include "platform/sdk/SimContext.h"

#include <memory>
#include <string>

namespace platform::sdk {

class SimulatedAds;

/// The simulated SDK's one rewarded video: a load takes `loadSeconds` (or fails), a shown video runs
/// `videoSeconds` of unscaled time with its countdown and pays out only when it has run to its end.
class SimulatedRewardedVideo final : public RewardedVideoAd {
public:
    SimulatedRewardedVideo(SimContext context, SimulatedAds& ads) : context_(context), ads_(ads) {}

    void load(const AdRequest& request, std::string_view unitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

private:
    SimContext context_;
    SimulatedAds& ads_;
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace platform::sdk
