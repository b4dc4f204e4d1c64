#pragma once

#include <array>
#include <box2d/b2_polygon_shape.h>
#include <glm/glm.hpp>

namespace platform::detail {

/// The four corners of a box collider, in world units or relative to a body's origin.
using BoxCorners = std::array<glm::vec2, 4>;

/// The corners of a box of `size` centred on `offset` in an object's local frame.
BoxCorners boxCorners(const glm::mat4& localToWorld, glm::vec2 size, glm::vec2 offset);
BoxCorners shifted(const BoxCorners& corners, glm::vec2 by);
bool sameCorners(const BoxCorners& a, const BoxCorners& b);
/// Sets `shape` to the box; false (and `shape` untouched) when it is too thin for Box2D, which
/// aborts on polygons without area.
bool makePolygon(const BoxCorners& corners, b2PolygonShape& shape);

} // namespace platform::detail
