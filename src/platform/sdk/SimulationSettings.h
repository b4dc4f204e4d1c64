#pragma once

namespace platform::sdk {

/// How the simulated outside services behave. Scripts pick one of the modes on the command line.
struct SimulationSettings {
    /// Seconds (unscaled) an ad load takes before its loaded event; default 1.
    double loadSeconds = 1.0;
    /// Every ad load ends in failure instead (rewarded videos report it; others simply never load).
    /// Read when a load ends, so it also fails the loads already on their way.
    bool loadsFail = false;
    /// Length of a rewarded video in unscaled seconds; 0 ends it (and pays out) on the next frame.
    double videoSeconds = 5.0;
    /// Seconds a full-screen advertisement stays up before it closes itself; 0: the next frame.
    double fullScreenSeconds = 5.0;
    /// Seconds until the analytics SDK finishes its initialisation; default 0 (the next frame).
    double initSeconds = 0.0;
    /// Seconds a sign-in takes; default 0.5.
    double signInSeconds = 0.5;
    /// The local user refuses to sign in.
    bool signInRefused = false;

    /// The named modes of the command line: "normal" (the defaults), "instant" (loads, videos and
    /// full-screen advertisements end at once, videos paying out) and "fail" (every ad load fails).
    /// False for any other name.
    static bool forMode(const char* mode, SimulationSettings& out);
};

} // namespace platform::sdk
