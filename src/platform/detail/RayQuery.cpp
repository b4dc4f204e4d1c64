#include "platform/detail/RayQuery.h"

#include "platform/detail/PhysicsRecords.h"

namespace platform::detail {

namespace {
// Returned to Box2D to ignore a fixture and go on with the ray unclipped.
constexpr float ignoreFixture = -1.0f;
} // namespace

void RayQuery::cast(const b2World& world, glm::vec2 from, glm::vec2 to) {
    world.RayCast(this, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
}

float RayQuery::ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) {
    const ColliderRecord* record = recordOf(fixture);
    if (!record || record->removed || !record->object) {
        return ignoreFixture;
    }
    if (fixture->IsSensor() && !includeTriggers_) {
        return ignoreFixture;
    }
    if ((fixture->GetFilterData().categoryBits & mask_) == 0) {
        return ignoreFixture;
    }
    if (fraction < bestFraction_) {
        bestFraction_ = fraction;
        best_ = record;
    }
    // Clips the ray here: later reports can only be nearer.
    return fraction;
}

} // namespace platform::detail
