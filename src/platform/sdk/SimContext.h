#pragma once

#include "platform/Engine.h"
#include "platform/sdk/MainLoopQueue.h"
#include "platform/sdk/SimulationSettings.h"

namespace platform::sdk {

/// What every simulated service works with: the engine (scene, time, input, log, clock, data folder),
/// the main-loop queue its events go through, and the behaviour the run asked for.
struct SimContext {
    Engine& engine;
    MainLoopQueue& queue;
    const SimulationSettings& settings;

    /// Unscaled seconds since start: the services' screens and delays run while the game is paused.
    double now() const { return engine.time().unscaledTime(); }
};

} // namespace platform::sdk
