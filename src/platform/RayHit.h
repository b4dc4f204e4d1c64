#pragma once

#include "platform/Handle.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

class Object;

/// The nearest collider a ray cast met.
struct RayHit {
    Handle<Object> object; ///< the collider's object
    std::string tag;       ///< its tag at the time of the cast
    glm::vec2 point{0.0f}; ///< where the ray enters it, in world units
    float distance = 0.0f; ///< from the origin along the ray, in world units
};

} // namespace platform
