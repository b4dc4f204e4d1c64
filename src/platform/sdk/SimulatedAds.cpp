/*
 * Makes the advertising objects and runs the full-screen ones. Banners and interstitials belong to
 * whoever asked for them, while the rewarded video is a member shared by all callers. Full-screen
 * formats come back through present(), which queues a screen with its handler, and update()
 * advances those screens and reports each outcome. Handlers therefore run from update(), never
 * from within present().
 */
#include "platform/sdk/SimulatedAds.h"

#include "platform/Log.h"
#include "platform/sdk/SimulatedBanner.h"
#include "platform/sdk/SimulatedInterstitial.h"

#include <algorithm>
#include <cmath>

namespace platform::sdk {

namespace {
// A phone's short side in density-independent units; its banner heights in the same units.
constexpr float shortSideDp = 360.0f;
constexpr int minBannerHeight = 50;
constexpr int maxBannerHeight = 90;
} // namespace

// The video receives this object while it is still being built, which works because its
// constructor only keeps the reference.
SimulatedAds::SimulatedAds(SimContext context) : context_(context), video_(context, *this) {}

void SimulatedAds::initialize(std::string_view appId) {
    if (appId.empty()) {
        return;
    }
    initialized_ = true;
    context_.engine.log().info("ads: simulated SDK initialised for " + std::string(appId));
}

float SimulatedAds::deviceScaleFor(const Engine& engine) {
    const glm::ivec2 size = engine.screenSize();
    // The shorter side counts, so turning the device keeps the scale: 1080 by 1920 gives 3 either
    // way. A short side under 360 pixels is held at 1.
    return std::max(1.0f, static_cast<float>(std::min(size.x, size.y)) / shortSideDp);
}

AdSize SimulatedAds::adaptiveBannerSize(int widthDp) const {
    // An anchored adaptive banner: the full width, about a sixth of it high, within the SDK's limits.
    const int width = std::max(widthDp, 1);
    // A width of 360 gives 54; 320 gives 48, raised to 50; 728 gives 109, lowered to 90.
    const int height =
        std::clamp(static_cast<int>(std::lround(width * 0.15)), minBannerHeight, maxBannerHeight);
    return {width, height};
}

std::unique_ptr<BannerView> SimulatedAds::createBanner(std::string_view unitId, AdSize size,
                                                       AdPosition position) {
    return std::make_unique<SimulatedBanner>(context_, std::string(unitId), size, position);
}

std::unique_ptr<InterstitialAd> SimulatedAds::createInterstitial(std::string_view unitId) {
    return std::make_unique<SimulatedInterstitial>(context_, *this, std::string(unitId));
}

void SimulatedAds::present(AdScreen::Format format, const std::string& unitId, double seconds,
                           std::weak_ptr<void> owner, std::function<void(AdScreen::Outcome)> done) {
    shown_.push_back({std::make_unique<AdScreen>(context_.engine, format, unitId, seconds), std::move(owner),
                      std::move(done)});
}

void SimulatedAds::update() {
    // Finished screens leave the list before their handlers run, which may show the next one.
    std::vector<std::pair<Shown, AdScreen::Outcome>> finished;
    // Two passes are needed because a handler that calls present() appends to shown_, which could
    // invalidate the iterator here. It also means presenting() no longer counts the finished
    // screens when their handlers run.
    for (auto it = shown_.begin(); it != shown_.end();) {
        const AdScreen::Outcome outcome = it->screen->update();
        if (outcome == AdScreen::Outcome::Running) {
            ++it;
            continue;
        }
        finished.emplace_back(std::move(*it), outcome);
        it = shown_.erase(it);
    }
    for (auto& [shown, outcome] : finished) {
        // Tested just before each call, since an earlier handler in this loop may have destroyed
        // the owner of a later one.
        if (!shown.owner.expired() && shown.done) {
            shown.done(outcome);
        }
    }
}

} // namespace platform::sdk
