#pragma once

// Private to the platform: several short parallel rays answered with one query of the broad phase.
#include <box2d/b2_world.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace platform::detail {

struct PhysicsState;

/// The nearest hit of each of a few parallel rays, each cast (as RayQuery casts one) as two rays a
/// hair either side of its line. One walk of the broad-phase tree over the box the rays sweep finds
/// every fixture any of them can meet; each ray is then tested against those fixtures alone. For the
/// rays along a box's leading face this costs a fraction of walking the tree once per ray, and the
/// answer is the same: the same fixtures, the same filter, the same nearest fraction.
class RayBand final {
public:
    /// `candidates` is a list the caller keeps from cast to cast, so that none is made for each.
    RayBand(std::uint16_t mask, bool includeTriggers, std::vector<b2Fixture*>& candidates)
        : mask_(mask), includeTriggers_(includeTriggers), candidates_(candidates) {}

    /// Fraction of `delta` to each ray's nearest hit (from `origins[i]`), or a value above 1 for none.
    void cast(const b2World& world, std::span<const glm::vec2> origins, glm::vec2 delta, glm::vec2 side,
              std::span<float> fractions);
    /// The same cast along an axis (`delta` and `side` each along one), its fixtures gathered from the
    /// bodies and the static grid cells round the swept box instead of Box2D's tree.
    void castAlongAxis(const PhysicsState& state, std::span<const glm::vec2> origins, glm::vec2 delta,
                       glm::vec2 side, std::span<float> fractions);
    /// Called by Box2D's tree for each proxy in the swept box.
    bool QueryCallback(int proxyId);

private:
    bool counts(b2Fixture& fixture) const;
    /// Each ray against the gathered fixtures.
    void test(std::span<const glm::vec2> origins, glm::vec2 delta, glm::vec2 side,
              std::span<float> fractions) const;

    std::uint16_t mask_;
    bool includeTriggers_;
    const b2BroadPhase* broadPhase_ = nullptr;
    std::vector<b2Fixture*>& candidates_;
};

} // namespace platform::detail
