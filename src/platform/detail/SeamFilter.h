#pragma once

#include <box2d/b2_contact.h>

namespace platform::detail {

struct PhysicsState;

/// True when a contact with a static tile pushes along the normal of a face that a neighbouring
/// solid tile covers. A box pressed into a wall of tiles and sliding along it meets the next tile's
/// covered face at each seam, and that push would stop it dead: such contacts are skipped for the
/// step. Read-only on the world, so it may run inside Box2D's pre-solve callback.
bool onCoveredFace(const PhysicsState& state, b2Contact& contact);

} // namespace platform::detail
