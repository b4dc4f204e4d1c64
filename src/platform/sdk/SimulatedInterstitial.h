#pragma once

#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/SimContext.h"

#include <memory>
#include <string>

namespace platform::sdk {

class SimulatedAds;

/// A simulated full-screen advertisement: loads in `loadSeconds` (or never, when loads fail), stays up
/// `fullScreenSeconds` or until closed, then reports closed. Destroying it drops its pending events.
class SimulatedInterstitial final : public InterstitialAd {
public:
    SimulatedInterstitial(SimContext context, SimulatedAds& ads, std::string unitId)
        : context_(context), ads_(ads), unitId_(std::move(unitId)) {}

    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    void destroy() override;

private:
    SimContext context_;
    SimulatedAds& ads_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace platform::sdk
