#pragma once

#include "platform/Contact.h"
#include "platform/RayHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class Body;
class BoxCollider;
class Object;
class Scene;

namespace detail {
struct BodyRecord;
struct ColliderRecord;
struct PhysicsState;
} // namespace detail

/// The scene's 2D physics world (Box2D, no gravity). Made and owned by the Scene; Body and
/// BoxCollider components register themselves. Never changed from inside a Box2D callback:
/// contact begins are recorded during the step and delivered afterwards.
class PhysicsWorld final {
public:
    /// Takes in the bodies and colliders of objects that survived a scene load.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Moves bodies whose transforms the game wrote, steps the world, writes body positions back.
    void step(float seconds);
    /// Delivers the last step's contact begins to both objects of each contact, to every component.
    /// Handlers may destroy objects (now or deferred) and change colliders.
    void deliverContacts();

    /// The nearest collider on the segment from `origin` along `direction` for `length` whose
    /// category meets `mask`; triggers only when asked. Empty when nothing is hit.
    std::optional<RayHit> rayCast(glm::vec2 origin, glm::vec2 direction, float length, std::uint16_t mask,
                                  bool includeTriggers = false);

    /// The nearest hit distance of each of a few parallel rays from `origins` along `direction` for
    /// `length` (what rayCast would give each, triggers left out), found with one query of the
    /// region they sweep: much cheaper than casting them one by one when they are short and close,
    /// as along the leading face of a moving box. Written to `out` by ray (it holds one for each
    /// origin; others are left alone); empty where a ray meets nothing.
    void rayCastParallel(std::span<const glm::vec2> origins, glm::vec2 direction, float length,
                         std::uint16_t mask, std::span<std::optional<float>> out);

    /// Fixtures on the shared static body and moving bodies in the world (for tests and tools).
    std::size_t staticFixtureCount() const;
    std::size_t bodyCount() const;
    /// Seconds Box2D itself spent in the last world step (its own profile), for benchmarks.
    double lastWorldStepSeconds() const;

private:
    friend class Body;
    friend class BoxCollider;
    friend class Transform;

    void bodyEnabled(Body& body);
    void bodyDisabled(Body& body);
    void bodyDestroyed(Body& body);
    void bodySettingsChanged(Body& body);
    void colliderEnabled(BoxCollider& collider);
    void colliderDisabled(BoxCollider& collider);
    void colliderChanged(BoxCollider& collider);
    /// A watched transform was written: one a static collider follows, one carrying a body, or one
    /// whose writes move a body or body collider below it.
    void transformWritten(Object& object);

    void adopt(Scene& scene);
    void attachCollider(BoxCollider& collider);
    void detachCollider(BoxCollider& collider);
    void rebuildSubtree(Object& root);
    void markDirty(detail::ColliderRecord& record);
    detail::BodyRecord* bodyFor(const Object& object) const;
    void syncBodies();
    /// Statics flushed and indexed, bodies where the game put them: what a ray must see.
    void prepareRays();
    void syncBody(detail::BodyRecord& record, bool force);
    void writeBack();
    static void deliver(const Handle<Object>& target, const Contact& contact);

    Scene& scene_;
    std::unique_ptr<detail::PhysicsState> state_;
};

} // namespace platform
