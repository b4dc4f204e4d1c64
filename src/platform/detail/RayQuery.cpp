#include "platform/detail/RayQuery.h"

#include "platform/detail/PhysicsRecords.h"

#include <algorithm>

namespace platform::detail {

namespace {
// Returned to Box2D to ignore a fixture and go on with the ray unclipped.
constexpr float ignoreFixture = -1.0f;

b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}
} // namespace

void RayQuery::castPair(const b2World& world, glm::vec2 origin, glm::vec2 delta, glm::vec2 side) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    broadPhase_ = &broadPhase;
    rays_[0].input = {toB2(origin + side), toB2(origin + side + delta), 1.0f};
    rays_[1].input = {toB2(origin - side), toB2(origin - side + delta), 1.0f};
    b2RayCastInput line;
    line.p1 = toB2(origin);
    line.p2 = toB2(origin + delta);
    line.maxFraction = 1.0f;
    broadPhase.RayCast(this, line);
}

float RayQuery::RayCastCallback(const b2RayCastInput&, int proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_->GetUserData(proxyId));
    float reach = 0.0f;
    for (Ray& ray : rays_) {
        if (ray.finished) {
            continue;
        }
        b2RayCastOutput output;
        if (proxy->fixture->RayCast(&output, ray.input, proxy->childIndex)) {
            const float value = report(ray, proxy->fixture, output.fraction);
            if (value == 0.0f) {
                ray.finished = true;
                continue;
            }
            if (value > 0.0f) {
                ray.input.maxFraction = value;
            }
        }
        reach = std::max(reach, ray.input.maxFraction);
    }
    // The walk goes on as far as the longer of the two clipped rays; 0 ends it.
    return reach;
}

float RayQuery::report(Ray& ray, b2Fixture* fixture, float fraction) const {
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
    if (fraction < ray.bestFraction) {
        ray.bestFraction = fraction;
        ray.best = record;
    }
    // Clips the ray here: later reports can only be nearer.
    return fraction;
}

const ColliderRecord* RayQuery::best() const {
    return rays_[1].bestFraction < rays_[0].bestFraction ? rays_[1].best : rays_[0].best;
}

float RayQuery::bestFraction() const {
    return std::min(rays_[0].bestFraction, rays_[1].bestFraction);
}

} // namespace platform::detail
