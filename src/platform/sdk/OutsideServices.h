#pragma once

#include "platform/sdk/AdService.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/MainLoopQueue.h"
#include "platform/sdk/SimulationSettings.h"

#include <memory>

namespace platform {
class Engine;
}

namespace platform::sdk {

class SimulatedAds;
class SimulatedAnalytics;
class SimulatedGameServices;

/// The three outside SDKs the game talks to, owned by the engine and pumped once a frame on the main
/// loop. By default they are the simulated ones; a real SDK (or a test's fake) can take a place.
class OutsideServices final {
public:
    explicit OutsideServices(Engine& engine);
    ~OutsideServices();
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    AdService& ads() { return *ads_; }
    AnalyticsService& analytics() { return *analytics_; }
    GameServices& gameServices() { return *gameServices_; }

    void setAds(std::unique_ptr<AdService> ads);
    void setAnalytics(std::unique_ptr<AnalyticsService> analytics);
    void setGameServices(std::unique_ptr<GameServices> gameServices);

    /// How the simulated ones behave (command line, tests); changes count from the next request.
    SimulationSettings& simulation() { return simulation_; }

    /// The simulated services while they are in place; null once replaced.
    SimulatedAds* simulatedAds() const { return simulatedAds_; }
    SimulatedAnalytics* simulatedAnalytics() const { return simulatedAnalytics_; }
    SimulatedGameServices* simulatedGameServices() const { return simulatedGameServices_; }

    /// Engine only, once a frame after the game's timers: delivers due events, runs the screens.
    void update();

private:
    Engine& engine_;
    SimulationSettings simulation_;
    MainLoopQueue queue_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<GameServices> gameServices_;
    SimulatedAds* simulatedAds_ = nullptr;
    SimulatedAnalytics* simulatedAnalytics_ = nullptr;
    SimulatedGameServices* simulatedGameServices_ = nullptr;
};

} // namespace platform::sdk
