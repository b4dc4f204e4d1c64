#pragma once

#include <glm/glm.hpp>

namespace platform {

class Object;

namespace detail {
struct BodyRecord;
}

/// Position, rotation and scale of a scene object relative to its parent (or the world for a root).
/// Rotations are Euler angles in degrees applied about z first, then x, then y, so that
/// (180, 0, 0) mirrors an up-facing sprite to face down and (0, 0, -90) turns it right.
class Transform final {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return position_; }
    const glm::vec3& localRotation() const { return rotation_; }
    const glm::vec3& localScale() const { return scale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::vec3& eulerDegrees);
    void setLocalScale(const glm::vec3& s);

    /// World-space position; setting it keeps the parent and computes the local position.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);
    /// World-space x and y, the game's usual view of a position.
    glm::vec2 position2() const;
    void setPosition2(const glm::vec2& worldXY);
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

    /// Rotation of the object in the world, as a matrix (no scale).
    glm::mat3 worldRotation() const;
    /// Local-to-world matrix including every ancestor.
    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    /// The world direction of the object's local +y (its "up"; a tank's heading).
    glm::vec3 up() const;

    /// Counts every write to this transform or an ancestor's, so physics knows a body was moved.
    unsigned revision() const;
    /// Counts this transform's own rotation and scale writes (a box on a root object keeps its shape
    /// round its origin until one of these).
    unsigned shapeRevision() const { return shapeRevision_; }

    static glm::mat3 eulerToMatrix(const glm::vec3& eulerDegrees);

    /// Physics only: a static collider at or under this object follows its writes. Counted, so the
    /// world hears of writes to these transforms alone and never polls the thousands of tiles.
    void addPhysicsWatch() { ++physicsWatchers_; }
    void removePhysicsWatch() { physicsWatchers_ -= physicsWatchers_ > 0 ? 1 : 0; }
    bool physicsWatched() const { return physicsWatchers_ != 0; }
    /// Physics only: the moving body on this object, told of each write so that ray casts and steps
    /// re-check just the bodies that moved.
    detail::BodyRecord* physicsBody() const { return body_; }
    void setPhysicsBody(detail::BodyRecord* body) { body_ = body; }
    /// Physics only: a write here moves a body or body collider below (or a second body on this
    /// object), so every body is re-checked. Counted like the static watch.
    void addBodyWatch() { ++bodyWatchers_; }
    void removeBodyWatch() { bodyWatchers_ -= bodyWatchers_ > 0 ? 1 : 0; }
    bool bodyWatched() const { return bodyWatchers_ != 0; }

private:
    void touch();
    /// The local rotation as a matrix, worked out again only after a rotation write.
    const glm::mat3& rotationMatrix() const;
    Object& owner_;
    glm::vec3 position_{0.0f};
    glm::vec3 rotation_{0.0f};
    glm::vec3 scale_{1.0f};
    unsigned revision_ = 0;
    unsigned shapeRevision_ = 0;
    mutable glm::mat3 rotationMatrix_{1.0f};
    mutable bool rotationStale_ = false;
    unsigned physicsWatchers_ = 0;
    unsigned bodyWatchers_ = 0;
    detail::BodyRecord* body_ = nullptr;
};

} // namespace platform
