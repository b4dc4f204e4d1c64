#pragma once

#include <array>
#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>
#include <cstdint>
#include <glm/glm.hpp>

namespace platform::detail {

struct ColliderRecord;
struct PhysicsState;
class StaticGrid;

/// The nearest fixture on either of two parallel rays a hair apart (so a ray along a tile seam cannot
/// slip between two boxes). Box2D reports in any order, sensors and filtered fixtures included, so
/// each report is judged here.
///
/// Both rays share one walk of the broad-phase tree, along the line between them: every box either
/// ray meets lies within Box2D's fattened proxy boxes round that line, so the walk reaches every
/// fixture either ray could hit, in the same order a walk of its own would. Each ray keeps its own
/// clipping and nearest hit, so the result is that of casting one ray and then the other.
class RayQuery final {
public:
    RayQuery(std::uint16_t mask, bool includeTriggers) : mask_(mask), includeTriggers_(includeTriggers) {}

    /// Casts from `origin` along `delta`, shifted by `side` and by `-side`; the first ray wins a tie.
    void castPair(const b2World& world, glm::vec2 origin, glm::vec2 delta, glm::vec2 side);
    /// The same cast along an axis (`delta` and `side` each along one): the static fixtures cell by
    /// cell from the origin on, until the cells left lie beyond the nearest hit, then the body
    /// fixtures whose boxes meet the rays short of it. The same fixtures meet the rays as in Box2D's
    /// tree, so the same nearest hit comes out (of two at exactly the same distance, either may).
    void castAlongAxis(const PhysicsState& state, glm::vec2 origin, glm::vec2 delta, glm::vec2 side);
    /// Called by Box2D's tree for each proxy near the line.
    float RayCastCallback(const b2RayCastInput& input, int proxyId);

    const ColliderRecord* best() const;
    float bestFraction() const;

private:
    struct Ray {
        b2RayCastInput input{};
        const ColliderRecord* best = nullptr;
        float bestFraction = 2.0f;
        bool finished = false;
    };

    void setRays(glm::vec2 origin, glm::vec2 delta, glm::vec2 side);
    /// The static fixtures of the cells the rays cross, nearest first, until the rest lie beyond a hit.
    void walkStatics(const StaticGrid& grid, glm::vec2 origin, glm::vec2 delta, glm::vec2 spread);
    /// Tests both rays against the fixture, clipping each at its hit.
    void offer(b2Fixture& fixture, int childIndex);
    /// The farther fraction either ray still reaches (0 when both have stopped).
    float reach() const;
    /// Whether the ray may stop on the fixture at all (a live collider, triggers only when asked, the mask).
    bool accepts(b2Fixture& fixture) const;
    /// A hit on an accepted fixture: the nearest so far is kept and the ray clipped there.
    static void report(Ray& ray, b2Fixture& fixture, float fraction);

    std::uint16_t mask_;
    bool includeTriggers_;
    const b2BroadPhase* broadPhase_ = nullptr;
    std::array<Ray, 2> rays_{};
};

} // namespace platform::detail
