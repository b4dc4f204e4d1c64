#pragma once

#include "platform/Contact.h"
#include "platform/Sequence.h"

#include <glm/glm.hpp>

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

/// Where a shot at `position` bursts on `contact`: where it stood when it met what it touched. By
/// the time the touch is delivered the step has carried it further, through most of a thin wall,
/// and a blast made there would reach what that wall shields (the base behind its rock ring).
inline glm::vec3 burstPoint(const glm::vec3& position, const platform::Contact& contact) {
    return {contact.touchedAt, position.z};
}

} // namespace shot_life
