/*
 * Works out where a box's corners lie and turns them into a Box2D polygon. Callers take corners
 * from boxCorners, move them to another origin with shifted, compare them with sameCorners and
 * build the shape with makePolygon. The corner order matters: corners 1 and 3 are the neighbours
 * of corner 0.
 */
#include "platform/detail/BoxGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {
// Box2D welds polygon points closer than half its linear slop (0.0025): keep clear of that.
constexpr float minExtent = 0.005f;
constexpr float sameTolerance = 1e-6f;
constexpr float alignTolerance = 1e-5f;

bool near(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}
} // namespace

BoxCorners boxCorners(const glm::mat4& localToWorld, glm::vec2 size, glm::vec2 offset) {
    const glm::vec2 h = size * 0.5f;
    const std::array<glm::vec2, 4> local{offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y),
                                         offset + glm::vec2(h.x, h.y), offset + glm::vec2(-h.x, h.y)};
    BoxCorners out;
    for (std::size_t i = 0; i < local.size(); ++i) {
        out[i] = glm::vec2(localToWorld * glm::vec4(local[i], 0.0f, 1.0f));
    }
    return out;
}

BoxCorners shifted(const BoxCorners& corners, glm::vec2 by) {
    BoxCorners out = corners;
    for (auto& c : out) {
        c += by;
    }
    return out;
}

// Corners are compared by index, so a square given a quarter turn counts as changed although its
// outline is the same. The tolerance is absolute: from 16 units up, neighbouring floats lie
// further apart than 1e-6, so values there must be equal.
bool sameCorners(const BoxCorners& a, const BoxCorners& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!near(a[i].x, b[i].x, sameTolerance) || !near(a[i].y, b[i].y, sameTolerance)) {
            return false;
        }
    }
    return true;
}

bool makePolygon(const BoxCorners& corners, b2PolygonShape& shape) {
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Aligned means that each corner lies on a lower or upper bound in both x and y. A box of no
    // size passes too, and the extent test below turns it down.
    const bool aligned = std::all_of(corners.begin(), corners.end(), [&](glm::vec2 c) {
        return (near(c.x, lo.x, alignTolerance) || near(c.x, hi.x, alignTolerance)) &&
               (near(c.y, lo.y, alignTolerance) || near(c.y, hi.y, alignTolerance));
    });
    if (aligned) {
        // Quarter turns and mirrors (the game's headings) stay exact boxes.
        const glm::vec2 half = (hi - lo) * 0.5f;
        if (half.x * 2.0f < minExtent || half.y * 2.0f < minExtent) {
            return false;
        }
        const glm::vec2 centre = (lo + hi) * 0.5f;
        shape.SetAsBox(half.x, half.y, b2Vec2(centre.x, centre.y), 0.0f);
        return true;
    }
    if (glm::length(corners[1] - corners[0]) < minExtent ||
        glm::length(corners[3] - corners[0]) < minExtent) {
        return false;
    }
    std::array<b2Vec2, 4> points;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        points[i] = b2Vec2(corners[i].x, corners[i].y);
    }
    // Set works out the convex hull itself, so the reversed winding of a mirrored box needs no
    // handling.
    shape.Set(points.data(), static_cast<int>(points.size()));
    return true;
}

} // namespace platform::detail
