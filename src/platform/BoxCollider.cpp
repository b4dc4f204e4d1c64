/*
 * Keeps a box's settings in def_ and passes edits on to the physics world. Each setter stores its
 * value first, then calls changed(). Enabling and disabling are reported through the hooks.
 */
#include "platform/BoxCollider.h"

#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"

namespace platform {

void BoxCollider::setSize(glm::vec2 size) {
    def_.size = size;
    changed();
}

void BoxCollider::setOffset(glm::vec2 offset) {
    def_.offset = offset;
    changed();
}

void BoxCollider::setTrigger(bool trigger) {
    def_.isTrigger = trigger;
    changed();
}

void BoxCollider::setCategory(std::uint16_t bits) {
    def_.category = bits;
    changed();
}

void BoxCollider::setMask(std::uint16_t bits) {
    def_.mask = bits;
    changed();
}

void BoxCollider::changed() {
    // Without a record the edit just stays in def_.
    if (record_) {
        scene().physics().colliderChanged(*this);
    }
}

void BoxCollider::onEnable() {
    scene().physics().colliderEnabled(*this);
}

void BoxCollider::onDisable() {
    scene().physics().colliderDisabled(*this);
}

} // namespace platform
