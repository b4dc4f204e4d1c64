#pragma once

#include "platform/detail/BodyBoxes.h"
#include "platform/detail/ContactRecorder.h"
#include "platform/detail/PhysicsRecords.h"
#include "platform/detail/StaticGrid.h"

#include <box2d/b2_world.h>
#include <memory>
#include <vector>

namespace platform::detail {

/// Everything the scene's physics world keeps: the Box2D world, the shared static body and the
/// records of every body and collider.
struct PhysicsState {
    PhysicsState();

    b2World world{b2Vec2(0.0f, 0.0f)};
    /// The one static body every collider without a Body belongs to (tiles, frame pieces).
    b2Body* ground = nullptr;
    ContactRecorder recorder;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<ColliderRecord*> dirtyStatics;
    std::vector<ColliderRecord*> removals;
    /// The static body's fixtures by where they lie, for rays along an axis.
    StaticGrid grid;
    /// The moving bodies' fixture boxes, for the same rays.
    BodyBoxes bodyBoxes;
    /// Kept from one parallel cast to the next: the fixtures round the rays and each ray's answer.
    std::vector<b2Fixture*> bandCandidates;
    std::vector<float> bandFractions;
    /// Some body is marked moved / a watched transform was written (every body may have moved).
    bool anyBodyMoved = false;
    bool pollBodies = false;
    /// Bodies writing their own positions back: not a game write.
    bool writingBack = false;
    std::size_t staticFixtures = 0;
    /// Changes whenever a static fixture comes or goes (covered-face caches go stale).
    std::uint32_t staticGeneration = 0;

    b2Body* makeGround();
};

} // namespace platform::detail
