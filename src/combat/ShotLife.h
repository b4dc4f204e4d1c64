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

/// Where a shot at `position` bursts on `contact`. A wall it could not break (rock, the frame)
/// stopped it at its face: it bursts where it met it. The touch is delivered a step after it was
/// found, by when the shot has flown through most of a tile, and a blast made there would reach
/// what the wall shields (the base behind its rock ring). Whatever it broke or hit, it carried on
/// into, and it bursts where it is.
inline glm::vec3 burstPoint(const glm::vec3& position, const platform::Contact& contact, bool brokeIt) {
    const bool stoppedAtFace = !brokeIt && (contact.otherTag == "Rock" || contact.otherTag == "khung");
    return stoppedAtFace ? glm::vec3(contact.touchedAt, position.z) : position;
}

} // namespace shot_life
