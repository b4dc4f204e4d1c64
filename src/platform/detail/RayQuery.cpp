#include "platform/detail/RayQuery.h"

#include "platform/detail/PhysicsRecords.h"
#include "platform/detail/RaySources.h"

#include <algorithm>

namespace platform::detail {

namespace {
// Returned to Box2D to ignore a fixture and go on with the ray unclipped.
constexpr float ignoreFixture = -1.0f;

b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}
} // namespace

void RayQuery::setRays(glm::vec2 origin, glm::vec2 delta, glm::vec2 side) {
    rays_[0].input = {toB2(origin + side), toB2(origin + side + delta), 1.0f};
    rays_[1].input = {toB2(origin - side), toB2(origin - side + delta), 1.0f};
}

void RayQuery::castPair(const b2World& world, glm::vec2 origin, glm::vec2 delta, glm::vec2 side) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    broadPhase_ = &broadPhase;
    setRays(origin, delta, side);
    b2RayCastInput line;
    line.p1 = toB2(origin);
    line.p2 = toB2(origin + delta);
    line.maxFraction = 1.0f;
    broadPhase.RayCast(this, line);
}

void RayQuery::castAlongAxis(const PhysicsState& state, glm::vec2 origin, glm::vec2 delta, glm::vec2 side) {
    setRays(origin, delta, side);
    const glm::vec2 spread = glm::abs(side);
    const glm::vec2 lo = glm::min(origin, origin + delta) - spread;
    const glm::vec2 hi = glm::max(origin, origin + delta) + spread;
    forEachBodyFixture(state, lo, hi, [&](b2Fixture& f) { offer(f, 0); });
    const StaticGrid& grid = state.grid;
    if (!grid.reaches(lo, hi)) {
        return;
    }
    const int axis = delta.x != 0.0f ? 0 : 1;
    const int across = 1 - axis;
    const float length = std::abs(delta[axis]);
    const float m = grid.margin();
    const float start = origin[axis];
    const bool ahead = delta[axis] > 0.0f;
    const int from = grid.index(across, lo[across] - m);
    const int to = grid.index(across, hi[across] + m);
    const int first = grid.index(axis, ahead ? lo[axis] - m : hi[axis] + m);
    const int last = grid.index(axis, ahead ? hi[axis] + m : lo[axis] - m);
    // One cell across the rays at a time, in the order the rays reach them.
    for (int k = first; reach() > 0.0f; k += ahead ? 1 : -1) {
        for (int j = from; j <= to; ++j) {
            for (ColliderRecord* r : axis == 0 ? grid.at(k, j) : grid.at(j, k)) {
                offer(*r->fixture, 0);
            }
        }
        if (k == last) {
            break;
        }
        // Fixtures not met yet lie in later cells: their hits are no nearer than where those begin.
        const float next = ahead ? grid.edge(axis, k + 1) - start : start - grid.edge(axis, k);
        if (reach() * length < next - m) {
            break;
        }
    }
}

float RayQuery::RayCastCallback(const b2RayCastInput&, int proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_->GetUserData(proxyId));
    offer(*proxy->fixture, proxy->childIndex);
    // The walk goes on as far as the longer of the two clipped rays; 0 ends it.
    return reach();
}

void RayQuery::offer(b2Fixture& fixture, int childIndex) {
    for (Ray& ray : rays_) {
        if (ray.finished) {
            continue;
        }
        b2RayCastOutput output;
        if (fixture.RayCast(&output, ray.input, childIndex)) {
            const float value = report(ray, &fixture, output.fraction);
            if (value == 0.0f) {
                ray.finished = true;
                continue;
            }
            if (value > 0.0f) {
                ray.input.maxFraction = value;
            }
        }
    }
}

float RayQuery::reach() const {
    float reach = 0.0f;
    for (const Ray& ray : rays_) {
        if (!ray.finished) {
            reach = std::max(reach, ray.input.maxFraction);
        }
    }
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
