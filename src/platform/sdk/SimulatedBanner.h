#pragma once

#include "platform/sdk/BannerView.h"
#include "platform/sdk/OverlayScreen.h"
#include "platform/sdk/SimContext.h"

#include <memory>
#include <string>

namespace platform::sdk {

/// A test banner: a strip at its anchor, drawn over the game (but under full-screen screens), that
/// says it is a test ad. It takes the touches on it, as a real banner does.
class SimulatedBanner final : public BannerView {
public:
    SimulatedBanner(SimContext context, std::string unitId, AdSize size, AdPosition position);

    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;
    bool isVisible() const override;

private:
    void arrive();
    void build();

    SimContext context_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    std::unique_ptr<OverlayScreen> screen_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace platform::sdk
