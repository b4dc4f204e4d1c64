#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::sdk {

/// Named parameters of an app event, kept as data.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

/// An app-events analytics SDK. Calls on the main thread; its callbacks arrive on the main loop.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual bool isInitialized() const = 0;
    /// `onInit` runs once initialisation has finished (successfully or not: ask isInitialized());
    /// `onHide` runs with false when the SDK's own screen covers the game and true when it has gone.
    virtual void initialize(std::function<void()> onInit, std::function<void(bool isGameShown)> onHide) = 0;
    /// Records an app activation.
    virtual void activateApp() = 0;
    /// Fire and forget; dropped when not initialised.
    virtual void logAppEvent(std::string_view name, const EventParameters& parameters = {}) = 0;
    /// Main loop: the engine calls it once a frame, after the game's timers; the SDK delivers its
    /// events and runs its screens here.
    virtual void update() {}
};

} // namespace platform::sdk
