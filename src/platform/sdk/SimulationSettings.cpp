/*
 * Turns a mode name into a complete set of simulation settings, starting from the defaults.
 */
#include "platform/sdk/SimulationSettings.h"

#include <string_view>

namespace platform::sdk {

bool SimulationSettings::forMode(const char* mode, SimulationSettings& out) {
    // A string_view must not be built from a null pointer.
    const std::string_view name = mode ? mode : "";
    // Filled separately so that an unknown name leaves `out` untouched.
    SimulationSettings s;
    if (name == "instant") {
        s.loadSeconds = 0.0;
        s.videoSeconds = 0.0;
        s.fullScreenSeconds = 0.0;
        s.signInSeconds = 0.0;
    } else if (name == "fail") {
        s.loadsFail = true;
    } else if (name != "normal") {
        return false;
    }
    out = s;
    return true;
}

} // namespace platform::sdk
