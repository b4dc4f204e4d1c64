#pragma once

#include "platform/sdk/AdTypes.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::sdk {

/// The advertising SDK's one shared rewarded video (AdService::rewardedVideo). It pays out only when a
/// shown video has run to its end; a video closed early pays nothing. Events run on the main loop,
/// never inside a call to it: paid out first, then closed.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void load(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool isLoaded() const = 0;
    /// Covers the screen with the video (the game is paused meanwhile); needs isLoaded().
    virtual void show() = 0;

    void setOnRewarded(std::function<void(const Reward&)> fn) { onRewarded_ = std::move(fn); }
    void setOnClosed(std::function<void()> fn) { onClosed_ = std::move(fn); }
    void setOnFailedToLoad(std::function<void(const std::string& message)> fn) { onFailed_ = std::move(fn); }

protected:
    std::function<void(const Reward&)> onRewarded_;
    std::function<void()> onClosed_;
    std::function<void(const std::string&)> onFailed_;
};

} // namespace platform::sdk
