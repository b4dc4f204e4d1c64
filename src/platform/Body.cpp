/*
 * Moves velocity and lifecycle changes between a component and its physics record. While record_
 * is set, the simulated body holds the true velocity; otherwise velocity_ does. Enable, disable
 * and destroy are passed on to the scene's physics world.
 */
#include "platform/Body.h"

#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"
#include "platform/detail/PhysicsRecords.h"

namespace platform {

glm::vec2 Body::velocity() const {
    if (record_) {
        const b2Vec2 v = record_->body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Body::setVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    if (record_) {
        record_->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

void Body::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) {
        return;
    }
    kinematic_ = kinematic;
    // Copies the simulated velocity into the field before the world hears of the change.
    velocity_ = velocity();
    if (record_) {
        scene().physics().bodySettingsChanged(*this);
    }
}

void Body::onEnable() {
    scene().physics().bodyEnabled(*this);
}

void Body::onDisable() {
    scene().physics().bodyDisabled(*this);
}

void Body::onDestroy() {
    scene().physics().bodyDestroyed(*this);
}

} // namespace platform
