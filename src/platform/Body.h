#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

namespace platform {

namespace detail {
struct BodyRecord;
}

/// Makes its object (and the colliders on it and its descendants) a moving physics body: dynamic,
/// fixed rotation, never asleep, no gravity. A transform written by game code moves the body before
/// the next step; after each step the body writes its position back to the transform.
class Body final : public Component {
public:
    /// A kinematic body is moved only by its velocity and transform writes; nothing pushes it, and
    /// it meets only dynamic bodies (never tiles or other kinematic bodies).
    explicit Body(bool kinematic = false) : kinematic_(kinematic) {}

    /// World units per second.
    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 velocity);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    detail::BodyRecord* record_ = nullptr; ///< owned by the scene's physics world
    glm::vec2 velocity_{0.0f};
    bool kinematic_ = false;
};

} // namespace platform
