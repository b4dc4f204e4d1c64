#pragma once

#include "platform/Handle.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {
class Object;
}

namespace platform::detail {

/// A contact begin found during a step, kept for delivery after it.
struct PendingContact {
    Handle<Object> a;
    Handle<Object> b;
    /// The body's object when it is not the collider's own (a collider on a child), else empty.
    Handle<Object> bodyA;
    Handle<Object> bodyB;
    std::string tagA;
    std::string tagB;
    bool trigger = false;
    /// Each side's body position when the touch was found (before the step moved it).
    glm::vec2 atA{0.0f};
    glm::vec2 atB{0.0f};
};

} // namespace platform::detail
