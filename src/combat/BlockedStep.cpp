#include "combat/BlockedStep.h"

#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {
// Rays start this far outside the leading face.
constexpr float faceOffset = 0.005f;
// Box2D keeps a 0.01 skin round each box: stopping this short leaves the two skins just touching.
constexpr float skinGap = 0.02f;
// The side rays run this far inside the box's edges, so a wall met exactly edge to edge still counts.
constexpr float edgeInset = 0.01f;
} // namespace

glm::vec2 blockedStep(platform::PhysicsWorld& world, glm::vec2 centre, glm::vec2 halfSize, glm::vec2 delta,
                      std::uint16_t mask) {
    const float length = glm::length(delta);
    if (length <= 0.0f) {
        return delta;
    }
    const glm::vec2 dir = delta / length;
    const glm::vec2 side{-dir.y, dir.x};
    const float ahead = std::abs(dir.x) * halfSize.x + std::abs(dir.y) * halfSize.y;
    const float across = std::abs(side.x) * halfSize.x + std::abs(side.y) * halfSize.y - edgeInset;
    float allowed = length;
    const glm::vec2 face = centre + dir * (ahead + faceOffset);
    const std::array<glm::vec2, 3> origins{face - side * across, face, face + side * across};
    std::array<std::optional<float>, origins.size()> distances;
    world.rayCastParallel(origins, dir, length + skinGap, mask, distances);
    for (const auto& distance : distances) {
        if (distance) {
            allowed = std::min(allowed, std::max(0.0f, *distance + faceOffset - skinGap));
        }
    }
    return dir * allowed;
}
