#include "platform/sdk/SimulatedRewardedVideo.h"

#include "platform/sdk/SimulatedAds.h"

namespace platform::sdk {

void SimulatedRewardedVideo::load(const AdRequest&, std::string_view unitId) {
    // One load at a time, as the shared object of a real SDK: a second request while one runs is a no-op.
    if (loading_ || loaded_ || showing_) {
        return;
    }
    unitId_ = std::string(unitId);
    loading_ = true;
    context_.queue.post(context_.now() + context_.settings.loadSeconds, life_, [this] {
        loading_ = false;
        if (!context_.settings.loadsFail) {
            loaded_ = true;
            return;
        }
        if (onFailed_) {
            auto failed = onFailed_;
            failed("No fill (simulated load failure)");
        }
    });
}

void SimulatedRewardedVideo::show() {
    if (!loaded_ || showing_) {
        return;
    }
    loaded_ = false;
    showing_ = true;
    ads_.present(AdScreen::Format::RewardedVideo, unitId_, context_.settings.videoSeconds, life_,
                 [this](AdScreen::Outcome outcome) {
                     showing_ = false;
                     // Copies: a handler may set new handlers or ask for the next video.
                     auto rewarded = onRewarded_;
                     auto closed = onClosed_;
                     if (outcome == AdScreen::Outcome::Watched && rewarded) {
                         rewarded(Reward{});
                     }
                     if (closed) {
                         closed();
                     }
                 });
}

} // namespace platform::sdk
