#include "platform/detail/RayQuery.h"

#include "platform/detail/PhysicsRecords.h"
#include "platform/detail/RaySources.h"

#include <algorithm>

namespace platform::detail {

namespace {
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
    // The tiles first: most rays end on one, and only the bodies short of it are worth a test.
    walkStatics(state.grid, origin, delta, spread);
    const glm::vec2 reached = origin + delta * reach();
    forEachBodyFixture(state, glm::min(origin, reached) - spread, glm::max(origin, reached) + spread,
                       [&](b2Fixture& f) { offer(f, 0); });
}

void RayQuery::walkStatics(const StaticGrid& grid, glm::vec2 origin, glm::vec2 delta, glm::vec2 spread) {
    const glm::vec2 lo = glm::min(origin, origin + delta) - spread;
    const glm::vec2 hi = glm::max(origin, origin + delta) + spread;
    if (!grid.reaches(lo, hi)) {
        return;
    }
    const int axis = delta.x != 0.0f ? 0 : 1;
    const int across = 1 - axis;
    const float length = std::abs(delta[axis]);
    const float m = grid.margin();
    const float start = origin[axis];
    const float sign = delta[axis] > 0.0f ? 1.0f : -1.0f;
    const int step = delta[axis] > 0.0f ? 1 : -1;
    const int from = grid.index(across, lo[across] - m);
    const int to = grid.index(across, hi[across] + m);
    // Fixtures not met yet lie in cells past `last`, whose hits are no nearer than the ray has come:
    // a hit pulls `last` in to the cell holding it.
    auto lastFor = [&](float fraction) { return grid.index(axis, start + sign * (fraction * length + m)); };
    int last = lastFor(1.0f);
    // One cell across the rays at a time, in the order the rays reach them. Cells that list nothing
    // in any of the lanes across are skipped: they offer nothing, and the walk would only pass them.
    const std::ptrdiff_t acrossStride = grid.stride(across);
    const auto nextFull = [&](int at) {
        int found = step > 0 ? grid.count(axis) : -1;
        for (int lane = from; lane <= to; ++lane) {
            const int n = grid.nextFull(axis, lane, at, step);
            found = step > 0 ? std::min(found, n) : std::max(found, n);
        }
        return found;
    };
    for (int k = nextFull(grid.index(axis, start - sign * m)); (k - last) * step <= 0;
         k = nextFull(k + step)) {
        const std::ptrdiff_t cell = grid.slotAlong(axis, k, from);
        bool offered = false;
        for (int j = 0; j <= to - from; ++j) {
            for (ColliderRecord* r : grid.cell(cell + j * acrossStride)) {
                if (r) {
                    offer(*r->fixture, 0);
                    offered = true;
                }
            }
        }
        if (offered) {
            if (reach() <= 0.0f) {
                return;
            }
            last = lastFor(reach());
        }
        if ((k - last) * step >= 0) {
            return;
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
    if (!accepts(fixture)) {
        return;
    }
    for (Ray& ray : rays_) {
        if (ray.finished) {
            continue;
        }
        b2RayCastOutput output;
        if (fixture.RayCast(&output, ray.input, childIndex)) {
            report(ray, fixture, output.fraction);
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

bool RayQuery::accepts(b2Fixture& fixture) const {
    const ColliderRecord* record = recordOf(&fixture);
    if (!record || record->removed || !record->object) {
        return false;
    }
    if (fixture.IsSensor() && !includeTriggers_) {
        return false;
    }
    return (fixture.GetFilterData().categoryBits & mask_) != 0;
}

void RayQuery::report(Ray& ray, b2Fixture& fixture, float fraction) {
    if (fraction < ray.bestFraction) {
        ray.bestFraction = fraction;
        ray.best = recordOf(&fixture);
    }
    // Clips the ray here: later reports can only be nearer (a hit at its very start ends it).
    ray.input.maxFraction = fraction;
    ray.finished = fraction == 0.0f;
}

const ColliderRecord* RayQuery::best() const {
    return rays_[1].bestFraction < rays_[0].bestFraction ? rays_[1].best : rays_[0].best;
}

float RayQuery::bestFraction() const {
    return std::min(rays_[0].bestFraction, rays_[1].bestFraction);
}

} // namespace platform::detail
