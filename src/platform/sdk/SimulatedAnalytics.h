#pragma once

#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/EventStore.h"
#include "platform/sdk/FollowedStore.h"
#include "platform/sdk/SimContext.h"

#include <memory>

namespace platform::sdk {

/// The simulated app-events analytics SDK: initialisation completes on the main loop after
/// `initSeconds`, activations and events are appended to `<data dir>/analytics.sqlite3` (to memory while the
/// engine plays apart).
class SimulatedAnalytics final : public AnalyticsService {
public:
    /// The event name an app activation is recorded under.
    static constexpr const char* activationEvent = "fb_mobile_activate_app";

    explicit SimulatedAnalytics(SimContext context) : context_(context) {}

    bool isInitialized() const override { return initialized_; }
    void initialize(std::function<void()> onInit, std::function<void(bool isGameShown)> onHide) override;
    void activateApp() override;
    void logAppEvent(std::string_view name, const EventParameters& parameters = {}) override;

    /// Simulates the SDK's own screen covering the game (false) or going (true): the hide callback
    /// runs on the main loop.
    void coverGame(bool covered);
    /// The store, opened on first use (and again where the engine's stores have moved since).
    EventStore& store();

private:
    SimContext context_;
    FollowedStore<EventStore> store_{"analytics.sqlite3"};
    std::function<void(bool)> onHide_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace platform::sdk
