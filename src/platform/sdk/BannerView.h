#pragma once

#include "platform/sdk/AdTypes.h"

#include <functional>

namespace platform::sdk {

/// A banner advertisement at an anchor of the screen. Made by AdService::createBanner; the maker owns it.
/// Its event runs on the main loop, never inside a call to it.
class BannerView {
public:
    virtual ~BannerView() = default;
    /// Starts loading; `onLoaded` runs once the banner has arrived (it is then visible until hidden).
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// Takes the banner off the screen for good; the object may then only be deleted.
    virtual void destroy() = 0;
    virtual bool isVisible() const = 0;
    void setOnLoaded(std::function<void()> fn) { onLoaded_ = std::move(fn); }

protected:
    std::function<void()> onLoaded_;
};

} // namespace platform::sdk
