#pragma once

#include "platform/Handle.h"

#include <string>

namespace platform {

class Object;

/// A contact begin as delivered to one side, after the physics step that found it.
struct Contact {
    Handle<Object> other; ///< the other side's object (empty if it is gone by delivery)
    std::string otherTag; ///< the other side's tag at the time of the step
    bool trigger = false; ///< either collider is a trigger
};

} // namespace platform
