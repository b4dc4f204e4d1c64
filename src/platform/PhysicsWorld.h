#pragma once

namespace platform {

class Scene;

/// The scene's 2D physics world (placeholder until the Box2D layer lands).
class PhysicsWorld final {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
    void step(float seconds);
    void deliverContacts();

private:
    [[maybe_unused]] Scene& scene_;
};

} // namespace platform
