#pragma once

#include <box2d/b2_world.h>
#include <cstdint>
#include <glm/glm.hpp>

namespace platform::detail {

struct ColliderRecord;

/// Keeps the nearest fixture a ray reports. Box2D reports in any order, sensors and filtered
/// fixtures included, so each report is judged here.
class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(std::uint16_t mask, bool includeTriggers) : mask_(mask), includeTriggers_(includeTriggers) {}

    /// Casts the segment; hits from every cast compete for the nearest.
    void cast(const b2World& world, glm::vec2 from, glm::vec2 to);
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override;

    const ColliderRecord* best() const { return best_; }
    float bestFraction() const { return bestFraction_; }

private:
    std::uint16_t mask_;
    bool includeTriggers_;
    const ColliderRecord* best_ = nullptr;
    float bestFraction_ = 2.0f;
};

} // namespace platform::detail
