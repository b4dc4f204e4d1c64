#pragma once

#include <cstdint>
#include <string>

/// The rule of the daily gift, without the engine: a gift every 4 hours of the device's local time.
namespace giftTimer {

/// The wait between two gifts, seconds.
inline constexpr std::int64_t periodSeconds = 4 * 60 * 60;

/// Whether a timer that has run `spanSeconds` (now minus its start) offers the gift again. A negative
/// span (the clock was set back) does not: the gift waits until the start plus 4 hours.
bool isDue(std::int64_t spanSeconds);

/// The countdown shown while the gift waits: "03:59:59" at a span of 0, "00:00:00" one second before
/// the 4 hours are up. A negative span shows the honest wait left, so a clock set back 2 hours reads
/// "05:59:59" and counts down from there (hours grow past two digits only for a clock set back days).
std::string countdown(std::int64_t spanSeconds);

} // namespace giftTimer
