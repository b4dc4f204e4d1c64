#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

namespace detail {
struct ColliderRecord;
}

/// Every default of a box collider in one place.
struct BoxColliderDef {
    glm::vec2 size{1.0f};         ///< in the object's local units (scaled with it), default 1 x 1
    glm::vec2 offset{0.0f};       ///< centre in the object's local units, default the origin
    bool isTrigger = false;       ///< senses without pushing; default solid
    std::uint16_t category = 0x1; ///< the layer bit(s) this collider is on
    std::uint16_t mask = 0xFFFF;  ///< the layers it meets (both sides must agree)
};

/// A box that collides or senses. On an object with a Body (its own or the nearest ancestor's) it
/// is part of that body; otherwise it is part of the scene's one shared static body (tiles, frame
/// pieces). Its shape follows the object's world position, scale and rotation. While the component
/// is disabled or the object inactive, the box is gone from the world: no contacts, no ray hits.
class BoxCollider final : public Component {
public:
    explicit BoxCollider(const BoxColliderDef& def = {}) : def_(def) {}

    const BoxColliderDef& def() const { return def_; }
    glm::vec2 size() const { return def_.size; }
    void setSize(glm::vec2 size);
    glm::vec2 offset() const { return def_.offset; }
    void setOffset(glm::vec2 offset);
    bool isTrigger() const { return def_.isTrigger; }
    void setTrigger(bool trigger);
    std::uint16_t category() const { return def_.category; }
    void setCategory(std::uint16_t bits);
    std::uint16_t mask() const { return def_.mask; }
    void setMask(std::uint16_t bits);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void changed();

    BoxColliderDef def_;
    detail::ColliderRecord* record_ = nullptr; ///< owned by the scene's physics world
};

} // namespace platform
