/*
 * Keeps an object's place relative to its parent and works out world values by walking up the
 * parent chain on each call; only the local rotation matrix is cached. A local write that takes
 * effect ends in touch(), which raises the revision and, when physics follows this object, reports
 * the write. World setters convert to local coordinates and take the same path.
 */
#include "platform/Transform.h"

#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"

#include <cmath>

namespace platform {

namespace {
glm::mat3 rotationAbout(int axis, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Snap the quarter turns the game uses so mirrored sprites land on exact pixels.
    auto snap = [](float v) {
        // In float, the cosine of 90 degrees comes out near -4e-8; here it becomes 0.
        return std::abs(v) < 1e-6f ? 0.0f
                                   : (std::abs(std::abs(v) - 1.0f) < 1e-6f ? (v > 0 ? 1.0f : -1.0f) : v);
    };
    const float cs = snap(c);
    const float sn = snap(s);
    glm::mat3 m(1.0f);
    if (axis == 0) {
        m[1][1] = cs, m[2][1] = -sn, m[1][2] = sn, m[2][2] = cs;
    } else if (axis == 1) {
        m[0][0] = cs, m[2][0] = sn, m[0][2] = -sn, m[2][2] = cs;
    } else {
        // glm indexes columns first, so m[1][0] is row 0 of column 1. At -90 degrees cs is 0 and
        // sn is -1, which sends +y to +x.
        m[0][0] = cs, m[1][0] = -sn, m[0][1] = sn, m[1][1] = cs;
    }
    return m;
}
} // namespace

glm::mat3 Transform::eulerToMatrix(const glm::vec3& e) {
    // Applied to a vector: z first, then x, then y.
    return rotationAbout(1, e.y) * rotationAbout(0, e.x) * rotationAbout(2, e.z);
}

void Transform::touch() {
    ++revision_;
    if (physicsWatchers_ != 0 || bodyWatchers_ != 0 || body_) {
        owner_.scene().physics().transformWritten(owner_);
    }
}

void Transform::setLocalPosition(const glm::vec3& p) {
    position_ = p;
    touch();
}

// Tanks set their heading at every step, mostly the one they had: a write that changes nothing
// leaves the revisions alone, so the physics does not re-measure their boxes for it.
void Transform::setLocalRotation(const glm::vec3& e) {
    if (e == rotation_) {
        return;
    }
    rotation_ = e;
    // The matrix waits for the next read, so several writes in a row cost one rebuild.
    rotationStale_ = true;
    ++shapeRevision_;
    touch();
}

const glm::mat3& Transform::rotationMatrix() const {
    if (rotationStale_) {
        rotationMatrix_ = eulerToMatrix(rotation_);
        rotationStale_ = false;
    }
    return rotationMatrix_;
}

void Transform::setLocalScale(const glm::vec3& s) {
    scale_ = s;
    ++shapeRevision_;
    touch();
}

unsigned Transform::revision() const {
    unsigned sum = revision_;
    for (const Object* p = owner_.parent(); p; p = p->parent()) {
        // Own revision 3 with a parent at 2 gives 5; one more write to either makes it 6.
        sum += p->transform().revision_;
    }
    return sum;
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local(rotationMatrix());
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    local[0] *= scale_.x;
    local[1] *= scale_.y;
    local[2] *= scale_.z;
    local[3] = glm::vec4(position_, 1.0f);
    if (const Object* p = owner_.parent()) {
        return p->transform().localToWorld() * local;
    }
    return local;
}

glm::mat3 Transform::worldRotation() const {
    glm::mat3 r = rotationMatrix();
    for (const Object* p = owner_.parent(); p; p = p->parent()) {
        // Scale is left out, so up() keeps unit length.
        r = p->transform().rotationMatrix() * r;
    }
    return r;
}

glm::vec3 Transform::position() const {
    if (const Object* p = owner_.parent()) {
        return glm::vec3(p->transform().localToWorld() * glm::vec4(position_, 1.0f));
    }
    return position_;
}

void Transform::setPosition(const glm::vec3& world) {
    if (const Object* p = owner_.parent()) {
        // With an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) becomes local (2,
        // 0, 0). The inverse needs nonzero scales on every ancestor.
        setLocalPosition(glm::vec3(glm::inverse(p->transform().localToWorld()) * glm::vec4(world, 1.0f)));
    } else {
        setLocalPosition(world);
    }
}

glm::vec2 Transform::position2() const {
    return glm::vec2(position());
}

void Transform::setPosition2(const glm::vec2& xy) {
    // The current world z is read back so that only x and y change.
    setPosition(glm::vec3(xy, position().z));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::up() const {
    return worldRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

} // namespace platform
