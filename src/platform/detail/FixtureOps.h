#pragma once

#include "platform/detail/PhysicsState.h"

namespace platform {
class BoxCollider;
}

namespace platform::detail {

// Fixture work for the physics world. None of it may run inside a Box2D callback.

/// A new record for `collider` on `body` (null: the shared static body), with its fixture.
ColliderRecord& addRecord(PhysicsState& state, BoxCollider& collider, BodyRecord* body);
/// Drops the record (its fixture must be gone already).
void freeRecord(PhysicsState& state, ColliderRecord& record);

/// Makes the fixture from the record's corners and its collider's settings.
void createFixture(PhysicsState& state, ColliderRecord& record);
void destroyFixture(PhysicsState& state, ColliderRecord& record);
/// Re-reads a body collider's box relative to `origin` (the body's position) and changes its fixture
/// in place, so contacts in progress carry on. True when anything changed.
bool reshapeBodyFixture(PhysicsState& state, ColliderRecord& record, glm::vec2 origin);
/// Remakes a static fixture whose object moved (or whose settings changed).
void rebuildStaticFixture(PhysicsState& state, ColliderRecord& record);
/// Trigger flag and layer bits from the collider to the fixture.
void applySettings(PhysicsState& state, ColliderRecord& record);

/// Counts the static collider on its object and ancestors, so writes to them mark it dirty.
void watch(ColliderRecord& record);
void unwatch(ColliderRecord& record);

/// Rebuilds the dirty static fixtures and removes the ones waiting to go.
void flushStatics(PhysicsState& state);

} // namespace platform::detail
