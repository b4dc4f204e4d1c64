#pragma once

#include "platform/detail/PhysicsState.h"

namespace platform::detail {

// Which bodies a transform write moves, so that ray casts and steps re-check those alone.

/// Queues the body for a re-check before the next ray cast or step.
void markBodyMoved(PhysicsState& state, BodyRecord& body);
/// The same after a collider came or went: the transforms it follows are listed again then.
void markBodyChanged(PhysicsState& state, BodyRecord& body);
/// Whether the list of followed transforms may be out of date: its colliders changed or its object
/// has another parent. (A write to any other transform on the list re-checks every body anyway.)
bool watchStale(const BodyRecord& body);
/// Links the body to its object's transform and counts it on every other transform whose writes
/// move it or one of its colliders (ancestors; the objects between a collider and the body).
/// Safe to repeat: the old watch goes first, so a re-parented object or a new collider is followed.
void watchBody(BodyRecord& body);
/// Drops the link and every count.
void unwatchBody(BodyRecord& body);

} // namespace platform::detail
