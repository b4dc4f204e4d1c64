#pragma once

#include "platform/Handle.h"
#include "platform/detail/BoxGeometry.h"

#include <array>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <cstdint>
#include <vector>

namespace platform {
class Body;
class BoxCollider;
class Object;
} // namespace platform

namespace platform::detail {

struct BodyRecord;

/// Which faces of a static fixture a neighbour covers, for one filter of the other side; valid
/// while the set of static fixtures stays the same generation.
struct FaceCache {
    std::uint32_t generation = UINT32_MAX;
    std::uint16_t category = 0;
    std::uint16_t mask = 0;
    std::uint8_t known = 0;
    std::uint8_t covered = 0;
};

/// What a fixture's user data points at. The world owns it, so it outlives its fixture, and it
/// reaches its object only through weak handles: a contact or ray hit never meets a dangling object.
struct ColliderRecord {
    Handle<Object> object;
    Handle<BoxCollider> collider;
    BodyRecord* body = nullptr;   ///< null: a fixture of the shared static body
    b2Fixture* fixture = nullptr; ///< null while the box has no area (scaled to nothing)
    BoxCorners corners{};         ///< as built, relative to the owning body's origin
    unsigned revision = 0;        ///< the object's transform revision when last shaped
    /// Body colliders on a root body's own object: its shape revision when last shaped, and whether
    /// the corners still hold for it (a move alone leaves them as they are).
    unsigned shapeRevision = 0;
    bool shapeKnown = false;
    /// Static colliders only: the object and its ancestors, whose writes rebuild the fixture.
    std::vector<Handle<Object>> watched;
    FaceCache faces;      ///< static only
    std::size_t slot = 0; ///< index in the world's record list
    /// Static only: the first and last column and row of the grid cells that list it (none while
    /// the last column is below the first).
    std::array<int, 4> cells{0, 0, -1, -1};
    bool dirty = false;   ///< static: waiting for a rebuild before the next step
    bool removed = false; ///< static: waiting for its fixture to go before the next step
};

/// A Body component's Box2D body and the colliders that are its fixtures.
struct BodyRecord {
    Handle<Object> object;
    Handle<Body> component;
    b2Body* body = nullptr;
    std::vector<ColliderRecord*> colliders;
    unsigned revision = 0;     ///< the object's transform revision when last synced
    b2Vec2 synced{0.0f, 0.0f}; ///< the position last set on the body or written back
    /// The transforms other than its object's own whose writes move it or its colliders.
    std::vector<Handle<Object>> watched;
    bool enabled = true;
    bool moved = false; ///< a transform it follows was written since its last sync
    /// Its colliders changed since `watched` was listed; and the parent its object had then. A
    /// move alone leaves the list as it is.
    bool rewatch = true;
    const Object* watchedParent = nullptr;
    /// Where its fixtures' boxes stand in the world's list of body boxes.
    std::size_t firstBox = 0;
    std::size_t boxCount = 0;
};

/// The collider record a fixture belongs to.
inline ColliderRecord* recordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

} // namespace platform::detail
