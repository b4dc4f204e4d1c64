#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace platform {
class PhysicsWorld;
}

/// How far a box may slide straight along `delta` before it meets a solid in `mask`: `delta` itself
/// when the way is clear, shorter (down to zero) when something is in the way. Rays are cast from
/// just outside the box's leading face, so the box's own colliders are never met.
///
/// Enemy tanks move by writing their position. Without this, a tank driving into a wall it already
/// touches is pushed back by the physics step only partly, and the frames (60 a second) and the
/// physics steps (50) alias, so it shakes by several hundredths of a unit and never looks stuck:
/// its progress check would never turn it away. Stopped here, a blocked tank stands still.
glm::vec2 blockedStep(platform::PhysicsWorld& world, glm::vec2 centre, glm::vec2 halfSize, glm::vec2 delta,
                      std::uint16_t mask);
