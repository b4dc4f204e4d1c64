/*
 * Finds how far each of several parallel rays gets before its nearest hit. Both casts work in two
 * steps: gather the fixtures near the box that all the rays sweep, filtered by counts, then let
 * test try each ray against that list. They differ only in the source of the fixtures, Box2D's
 * tree or the body boxes and static grid. The list belongs to the caller and is emptied at the
 * start of each cast.
 */
#include "platform/detail/RayBand.h"

#include "platform/detail/PhysicsRecords.h"
#include "platform/detail/RaySources.h"

#include <algorithm>

namespace platform::detail {

namespace {
b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}

/// The box every ray sweeps, each a hair either side of its line.
void sweptBox(std::span<const glm::vec2> origins, glm::vec2 delta, glm::vec2 side, glm::vec2& lo,
              glm::vec2& hi) {
    // Reads the first origin unchecked, so both casts return early on an empty span, leaving the
    // fractions as they were.
    lo = hi = origins[0];
    for (const glm::vec2 o : origins) {
        for (const glm::vec2 p : {o + side, o - side, o + side + delta, o - side + delta}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
}
} // namespace

bool RayBand::QueryCallback(int proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_->GetUserData(proxyId));
    if (counts(*proxy->fixture)) {
        candidates_.push_back(proxy->fixture);
    }
    // True asks the tree to go on; false would end the query at the first fixture.
    return true;
}

bool RayBand::counts(b2Fixture& fixture) const {
    // The same judgement as RayQuery::report makes of a ray's hit.
    const ColliderRecord* record = recordOf(&fixture);
    if (!record || record->removed || !record->object) {
        return false;
    }
    if (fixture.IsSensor() && !includeTriggers_) {
        return false;
    }
    // One common bit is enough: category 4 passes mask 6 but not mask 3.
    return (fixture.GetFilterData().categoryBits & mask_) != 0;
}

void RayBand::cast(const b2World& world, std::span<const glm::vec2> origins, glm::vec2 delta, glm::vec2 side,
                   std::span<float> fractions) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    // The tree hands QueryCallback only proxy ids, so the broad phase must be stored before the
    // query to look them up.
    broadPhase_ = &broadPhase;
    candidates_.clear();
    if (origins.empty()) {
        return;
    }
    glm::vec2 lo, hi;
    sweptBox(origins, delta, side, lo, hi);
    b2AABB box;
    box.lowerBound = toB2(lo);
    box.upperBound = toB2(hi);
    broadPhase.Query(this, box);
    test(origins, delta, side, fractions);
}

void RayBand::castAlongAxis(const PhysicsState& state, std::span<const glm::vec2> origins, glm::vec2 delta,
                            glm::vec2 side, std::span<float> fractions) {
    candidates_.clear();
    if (origins.empty()) {
        return;
    }
    glm::vec2 lo, hi;
    sweptBox(origins, delta, side, lo, hi);
    const auto take = [&](b2Fixture& f) {
        if (counts(f)) {
            candidates_.push_back(&f);
        }
    };
    forEachBodyFixture(state, lo, hi, take);
    // A fixture lying over several cells is listed more than once, which costs a repeated test but
    // cannot change the nearest fraction.
    forEachStaticNear(state.grid, lo, hi, [&](const ColliderRecord& r) { take(*r.fixture); });
    test(origins, delta, side, fractions);
}

void RayBand::test(std::span<const glm::vec2> origins, glm::vec2 delta, glm::vec2 side,
                   std::span<float> fractions) const {
    for (std::size_t i = 0; i < origins.size() && i < fractions.size(); ++i) {
        // Hits have fractions of at most 1, so 2 left standing means the ray met nothing.
        float best = 2.0f;
        for (const glm::vec2 shift : {side, -side}) {
            // Built afresh for each side, so the second ray starts at full length: if the first
            // hits at 0.4 and the second at 0.3, the answer is 0.3.
            b2RayCastInput input{toB2(origins[i] + shift), toB2(origins[i] + shift + delta), 1.0f};
            const b2AABB reach{b2Min(input.p1, input.p2), b2Max(input.p1, input.p2)};
            for (b2Fixture* f : candidates_) {
                // A fixture whose box this ray's box misses cannot be hit: spares the exact test.
                if (!b2TestOverlap(f->GetAABB(0), reach)) {
                    continue;
                }
                b2RayCastOutput output;
                if (f->RayCast(&output, input, 0)) {
                    best = std::min(best, output.fraction);
                    input.maxFraction = output.fraction;
                }
            }
        }
        fractions[i] = best;
    }
}

} // namespace platform::detail
