/*
 * Owns the three services and the callback queue and settings that the simulated ones share. Each
 * service is held through its interface, with a second, non-owning pointer to the simulated type
 * that is cleared when another service takes the place.
 */
#include "platform/sdk/OutsideServices.h"

#include "platform/Engine.h"
#include "platform/sdk/SimulatedAds.h"
#include "platform/sdk/SimulatedAnalytics.h"
#include "platform/sdk/SimulatedGameServices.h"

namespace platform::sdk {

OutsideServices::OutsideServices(Engine& engine) : engine_(engine) {
    // queue_ and simulation_ are declared before the services, so they are built earlier and
    // destroyed later than the objects given this context.
    const SimContext context{engine, queue_, simulation_};
    auto ads = std::make_unique<SimulatedAds>(context);
    auto analytics = std::make_unique<SimulatedAnalytics>(context);
    auto games = std::make_unique<SimulatedGameServices>(context);
    simulatedAds_ = ads.get();
    simulatedAnalytics_ = analytics.get();
    simulatedGameServices_ = games.get();
    ads_ = std::move(ads);
    analytics_ = std::move(analytics);
    gameServices_ = std::move(games);
}

OutsideServices::~OutsideServices() = default;

void OutsideServices::setAds(std::unique_ptr<AdService> ads) {
    // Null is ignored, so ads() always has an object to return. A replacement destroys the former
    // service, and references to it end there.
    if (ads) {
        ads_ = std::move(ads);
        simulatedAds_ = nullptr;
    }
}

void OutsideServices::setAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    if (analytics) {
        analytics_ = std::move(analytics);
        simulatedAnalytics_ = nullptr;
    }
}

void OutsideServices::setGameServices(std::unique_ptr<GameServices> gameServices) {
    if (gameServices) {
        gameServices_ = std::move(gameServices);
        simulatedGameServices_ = nullptr;
    }
}

void OutsideServices::update() {
    // Unscaled time keeps callbacks coming due while an overlay holds the time scale at 0.
    queue_.deliver(engine_.time().unscaledTime());
    ads_->update();
    analytics_->update();
    gameServices_->update();
}

} // namespace platform::sdk
