#pragma once

#include "platform/Handle.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

class Object;

/// A contact begin as delivered to one side, after the physics step that found it.
struct Contact {
    Handle<Object> other; ///< the other side's object (empty if it is gone by delivery)
    std::string otherTag; ///< the other side's tag at the time of the step
    bool trigger = false; ///< either collider is a trigger
    /// Where this side's body stood when the step found the touch. The step goes on to move it, so
    /// by delivery a fast body (a shot) is up to a step further on, maybe through a thin wall.
    glm::vec2 touchedAt{0.0f};
};

} // namespace platform
