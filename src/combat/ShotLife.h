#pragma once

#include "platform/Sequence.h"

namespace platform {
class Object;
}

/// What every shot and blast shares: its timed removal and its first-hit rule.
namespace shot_life {

/// Waits `seconds` of scaled time, then removes `object` (at the end of that frame). Start it on a
/// component of that object, so it ends with the object.
platform::Sequence destroyAfter(platform::Object& object, float seconds);

/// Counts one tank or base contact in `count`; true for the first only, which alone is delivered.
inline bool firstHit(int& count) {
    return count++ == 0;
}

} // namespace shot_life
