#pragma once

#include "platform/sdk/AdTypes.h"

#include <functional>

namespace platform::sdk {

/// A full-screen advertisement for one unit. Made by AdService::createInterstitial; the maker owns it.
/// Its event runs on the main loop, never inside a call to it.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    /// Covers the screen until the player closes it (the game is paused meanwhile); needs isLoaded().
    virtual void show() = 0;
    virtual void destroy() = 0;
    /// Runs when the shown advertisement has been closed. Cleared by setting an empty function.
    void setOnClosed(std::function<void()> fn) { onClosed_ = std::move(fn); }

protected:
    std::function<void()> onClosed_;
};

} // namespace platform::sdk
