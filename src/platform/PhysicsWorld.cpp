#include "platform/PhysicsWorld.h"

#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/detail/BodyWatch.h"
#include "platform/detail/FixtureOps.h"
#include "platform/detail/RayBand.h"
#include "platform/detail/RayQuery.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
// A ray running exactly along a tile seam can pass between two neighbouring boxes, so every cast
// is two rays this far either side of the line; nothing in the game is thinner than that.
constexpr float seamOffset = 1e-4f;
// Both rays share one walk of Box2D's tree along the line between them (see RayQuery), which
// reaches every fixture they can hit only while they stay inside the margin of its proxy boxes.
static_assert(seamOffset < b2_aabbExtension / 10.0f);

b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}

bool inLiveTree(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        if (o->isDestroyed()) {
            return false;
        }
    }
    return true;
}

bool colliderLive(const BoxCollider& collider) {
    return collider.isActiveAndEnabled() && inLiveTree(collider.object());
}

/// A box on a root body's own object keeps its corners round the body's origin until the object
/// turns or scales (or the box changes): moving the body alone needs no new shape.
bool shapeHolds(const detail::ColliderRecord& c, const Object* colliderObject, const Object& bodyObject) {
    return c.shapeKnown && c.fixture && colliderObject == &bodyObject && !bodyObject.parent() &&
           c.shapeRevision == bodyObject.transform().shapeRevision();
}

/// The game's rays run along the map's rows and columns (tanks face one of four ways): those are
/// answered from the static grid and the bodies, without a walk of Box2D's tree over every tile.
bool alongAxis(glm::vec2 dir) {
    return dir.x == 0.0f || dir.y == 0.0f;
}

template <class Fn> void forEachInTree(Object& root, const Fn& fn) {
    fn(root);
    for (Object* child : root.children()) {
        forEachInTree(*child, fn);
    }
}
} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), state_(std::make_unique<detail::PhysicsState>()) {
    adopt(scene);
}

PhysicsWorld::~PhysicsWorld() {
    // Components of objects that outlive this world (a scene load) must not point into it; the
    // next world has adopted them already, so only pointers into this one are cleared.
    for (const auto& r : state_->colliders) {
        if (!r->removed) {
            detail::unwatch(*r);
        }
        if (BoxCollider* c = r->collider.get(); c && c->record_ == r.get()) {
            c->record_ = nullptr;
        }
    }
    for (const auto& r : state_->bodies) {
        detail::unwatchBody(*r);
        if (Body* b = r->component.get(); b && b->record_ == r.get()) {
            b->record_ = nullptr;
        }
    }
}

void PhysicsWorld::adopt(Scene& scene) {
    // Objects that survived a scene load bring their bodies and colliders into this world. Their
    // pointers into the old world are dropped first, so nothing here touches that world.
    std::vector<Body*> bodies;
    std::vector<BoxCollider*> colliders;
    for (Object* o : scene.objects()) {
        for (Body* b : o->getComponents<Body>()) {
            if (std::exchange(b->record_, nullptr)) {
                bodies.push_back(b);
            }
        }
        for (BoxCollider* c : o->getComponents<BoxCollider>()) {
            if (std::exchange(c->record_, nullptr)) {
                colliders.push_back(c);
            }
        }
    }
    for (Body* b : bodies) {
        const bool enabled = b->isActiveAndEnabled();
        bodyEnabled(*b);
        if (!enabled) {
            bodyDisabled(*b);
        }
    }
    for (BoxCollider* c : colliders) {
        attachCollider(*c);
    }
}

void PhysicsWorld::step(float seconds) {
    detail::flushStatics(*state_);
    syncBodies();
    state_->world.Step(seconds, velocityIterations, positionIterations);
    state_->bodyBoxes.allMoved();
    writeBack();
}

void PhysicsWorld::syncBodies() {
    detail::PhysicsState& s = *state_;
    if (!s.anyBodyMoved && !s.pollBodies) {
        return;
    }
    const bool all = s.pollBodies;
    s.anyBodyMoved = false;
    s.pollBodies = false;
    // In the bodies' own order, as Box2D hears of moves in that order.
    for (const auto& r : s.bodies) {
        if (!all && !r->moved) {
            continue;
        }
        r->moved = false;
        if (all || detail::watchStale(*r)) {
            detail::watchBody(*r);
        }
        if (r->enabled) {
            syncBody(*r, false);
        }
    }
}

void PhysicsWorld::syncBody(detail::BodyRecord& r, bool force) {
    const Object* object = r.object.get();
    if (!object) {
        return;
    }
    const unsigned revision = object->transform().revision();
    bool moved = force || revision != r.revision;
    bool shapeDue = moved;
    for (std::size_t i = 0; i < r.colliders.size() && !shapeDue; ++i) {
        const detail::ColliderRecord* c = r.colliders[i];
        const Object* co = c->object.get();
        shapeDue = co && co->transform().revision() != c->revision;
    }
    if (!shapeDue) {
        return;
    }
    const glm::vec2 position = object->transform().position2();
    // A write that left the body where it was (a turn, a tank standing still) moves nothing in Box2D.
    moved = moved && (force || toB2(position) != r.synced);
    for (detail::ColliderRecord* c : r.colliders) {
        const Object* co = c->object.get();
        if (!shapeHolds(*c, co, *object)) {
            moved = detail::reshapeBodyFixture(*state_, *c, position) || moved;
            c->shapeKnown = co == object && !object->parent();
            c->shapeRevision = object->transform().shapeRevision();
        }
        if (co == object) {
            c->revision = revision;
        } else if (co) {
            c->revision = co->transform().revision();
        }
    }
    r.revision = revision;
    if (moved) {
        // Also refreshes the broad-phase boxes of fixtures reshaped in place.
        r.synced = toB2(position);
        r.body->SetTransform(r.synced, 0.0f);
        state_->bodyBoxes.bodyMoved(r);
    }
}

void PhysicsWorld::writeBack() {
    state_->writingBack = true;
    for (const auto& r : state_->bodies) {
        Object* object = r->object.get();
        if (!r->enabled || !object) {
            continue;
        }
        const b2Vec2 p = r->body->GetPosition();
        if (p == r->synced) {
            continue;
        }
        r->synced = p;
        object->transform().setPosition2(glm::vec2(p.x, p.y));
        // The body's own write is not a game write: remember the revisions it produced.
        r->revision = object->transform().revision();
        for (detail::ColliderRecord* c : r->colliders) {
            if (const Object* co = c->object.get()) {
                c->revision = co->transform().revision();
            }
        }
    }
    state_->writingBack = false;
}

void PhysicsWorld::deliverContacts() {
    std::vector<detail::PendingContact> batch;
    batch.swap(state_->recorder.pending);
    for (const auto& c : batch) {
        const Contact toA{c.b, c.tagB, c.trigger, c.atA};
        const Contact toB{c.a, c.tagA, c.trigger, c.atB};
        deliver(c.a, toA);
        deliver(c.bodyA, toA);
        deliver(c.b, toB);
        deliver(c.bodyB, toB);
    }
}

void PhysicsWorld::deliver(const Handle<Object>& target, const Contact& contact) {
    Object* object = target.get();
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    // Handlers may add components or destroy this object. Components are only ever appended, so the
    // ones there now are walked by place (a handle's check of the object after each handler, no copy
    // of the list for every delivery): one added meanwhile hears of the next contact.
    const std::size_t count = object->components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object->components()[i].get();
        if (!c->life_->alive || !c->created_) {
            continue;
        }
        if (contact.trigger) {
            c->onTriggerBegin(contact);
        } else {
            c->onSolidBegin(contact);
        }
        if (!target.get()) {
            return;
        }
    }
}

std::optional<RayHit> PhysicsWorld::rayCast(glm::vec2 origin, glm::vec2 direction, float length,
                                            std::uint16_t mask, bool includeTriggers) {
    const float norm = glm::length(direction);
    if (!(length > 0.0f) || !(norm > 0.0f) || !std::isfinite(length) || !std::isfinite(norm)) {
        return std::nullopt;
    }
    // Sees the world as the game last wrote it, not as of the last step.
    prepareRays();
    const glm::vec2 dir = direction / norm;
    const glm::vec2 side(-dir.y * seamOffset, dir.x * seamOffset);
    detail::RayQuery query(mask, includeTriggers);
    if (alongAxis(dir)) {
        query.castAlongAxis(*state_, origin, dir * length, side);
    } else {
        query.castPair(state_->world, origin, dir * length, side);
    }
    const detail::ColliderRecord* best = query.best();
    const Object* object = best ? best->object.get() : nullptr;
    if (!object) {
        return std::nullopt;
    }
    const float distance = query.bestFraction() * length;
    return RayHit{best->object, object->tag(), origin + dir * distance, distance};
}

void PhysicsWorld::rayCastParallel(std::span<const glm::vec2> origins, glm::vec2 direction, float length,
                                   std::uint16_t mask, std::span<std::optional<float>> out) {
    origins = origins.first(std::min(origins.size(), out.size()));
    std::fill_n(out.begin(), origins.size(), std::nullopt);
    const float norm = glm::length(direction);
    if (origins.empty() || !(length > 0.0f) || !(norm > 0.0f) || !std::isfinite(length) ||
        !std::isfinite(norm)) {
        return;
    }
    prepareRays();
    const glm::vec2 dir = direction / norm;
    const glm::vec2 side(-dir.y * seamOffset, dir.x * seamOffset);
    std::vector<float>& fractions = state_->bandFractions;
    fractions.assign(origins.size(), 2.0f);
    detail::RayBand band(mask, false, state_->bandCandidates);
    if (alongAxis(dir)) {
        band.castAlongAxis(*state_, origins, dir * length, side, fractions);
    } else {
        band.cast(state_->world, origins, dir * length, side, fractions);
    }
    for (std::size_t i = 0; i < origins.size(); ++i) {
        if (fractions[i] <= 1.0f) {
            out[i] = fractions[i] * length;
        }
    }
}

void PhysicsWorld::prepareRays() {
    detail::flushStatics(*state_);
    state_->grid.refresh(state_->colliders);
    syncBodies();
    state_->bodyBoxes.refresh(state_->bodies);
}

std::size_t PhysicsWorld::staticFixtureCount() const {
    return state_->staticFixtures;
}

std::size_t PhysicsWorld::bodyCount() const {
    return state_->bodies.size();
}

double PhysicsWorld::lastWorldStepSeconds() const {
    constexpr double secondsPerMillisecond = 1e-3;
    return state_->world.GetProfile().step * secondsPerMillisecond;
}

detail::BodyRecord* PhysicsWorld::bodyFor(const Object& object) const {
    for (const Object* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (const auto* b = dynamic_cast<const Body*>(c.get()); b && b->record_) {
                return b->record_;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::bodyEnabled(Body& body) {
    state_->bodyBoxes.layoutChanged();
    if (detail::BodyRecord* r = body.record_) {
        r->enabled = true;
        r->body->SetEnabled(true);
        detail::watchBody(*r);
        syncBody(*r, true);
        return;
    }
    const Object& object = body.object();
    const glm::vec2 position = object.transform().position2();
    b2BodyDef def;
    def.type = body.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    def.position = toB2(position);
    def.linearVelocity = toB2(body.velocity_);
    def.fixedRotation = true;
    // A sleeping body moved by a transform write reports no contacts.
    def.allowSleep = false;
    auto owned = std::make_unique<detail::BodyRecord>();
    owned->object = body.object().handle();
    owned->component = handleOf(body);
    owned->body = state_->world.CreateBody(&def);
    owned->synced = def.position;
    owned->revision = object.transform().revision();
    body.record_ = owned.get();
    state_->bodies.push_back(std::move(owned));
    // Colliders enabled before the body (on it or below) were made static: they join it now.
    rebuildSubtree(body.object());
    detail::watchBody(*body.record_);
}

void PhysicsWorld::bodyDisabled(Body& body) {
    if (detail::BodyRecord* r = body.record_) {
        r->enabled = false;
        r->body->SetEnabled(false);
        state_->bodyBoxes.layoutChanged();
    }
}

void PhysicsWorld::bodyDestroyed(Body& body) {
    detail::BodyRecord* r = body.record_;
    if (!r) {
        return;
    }
    body.record_ = nullptr;
    detail::unwatchBody(*r);
    const std::vector<detail::ColliderRecord*> colliders = r->colliders;
    state_->world.DestroyBody(r->body);
    state_->bodyBoxes.layoutChanged();
    std::vector<Handle<BoxCollider>> orphans;
    for (detail::ColliderRecord* c : colliders) {
        BoxCollider* collider = c->collider.get();
        if (collider && collider->record_ == c) {
            collider->record_ = nullptr;
            orphans.push_back(c->collider);
        }
        c->fixture = nullptr;
        c->body = nullptr;
        detail::freeRecord(*state_, *c);
    }
    std::erase_if(state_->bodies, [&](const auto& owned) { return owned.get() == r; });
    // Colliders that stay (the body went, its object lives on) fall back to an outer body or the
    // static one.
    for (const auto& h : orphans) {
        if (BoxCollider* collider = h.get(); collider && colliderLive(*collider)) {
            attachCollider(*collider);
        }
    }
}

void PhysicsWorld::bodySettingsChanged(Body& body) {
    if (detail::BodyRecord* r = body.record_) {
        r->body->SetType(body.isKinematic() ? b2_kinematicBody : b2_dynamicBody);
        r->body->SetLinearVelocity(toB2(body.velocity_));
    }
}

void PhysicsWorld::colliderEnabled(BoxCollider& collider) {
    if (!collider.record_) {
        attachCollider(collider);
    }
}

void PhysicsWorld::colliderDisabled(BoxCollider& collider) {
    detachCollider(collider);
}

void PhysicsWorld::colliderChanged(BoxCollider& collider) {
    detail::ColliderRecord* r = collider.record_;
    if (!r) {
        return;
    }
    if (!r->body) {
        markDirty(*r);
        return;
    }
    r->shapeKnown = false;
    if (detail::reshapeBodyFixture(*state_, *r, glm::vec2(r->body->synced.x, r->body->synced.y))) {
        r->body->body->SetTransform(r->body->synced, 0.0f);
        state_->bodyBoxes.bodyMoved(*r->body);
    }
    detail::applySettings(*state_, *r);
}

void PhysicsWorld::attachCollider(BoxCollider& collider) {
    collider.record_ = &detail::addRecord(*state_, collider, bodyFor(collider.object()));
}

void PhysicsWorld::detachCollider(BoxCollider& collider) {
    detail::ColliderRecord* r = collider.record_;
    if (!r) {
        return;
    }
    collider.record_ = nullptr;
    if (r->body) {
        detail::destroyFixture(*state_, *r);
        detail::freeRecord(*state_, *r);
        return;
    }
    // Static fixtures leave before the next step, in one batch: a scene torn down then costs
    // one remake of the static body instead of a walk of its fixture list per tile.
    detail::unwatch(*r);
    r->removed = true;
    state_->removals.push_back(r);
}

void PhysicsWorld::rebuildSubtree(Object& root) {
    forEachInTree(root, [&](Object& o) {
        for (BoxCollider* c : o.getComponents<BoxCollider>()) {
            if (c->record_ && c->record_->body != bodyFor(o)) {
                detachCollider(*c);
                if (colliderLive(*c)) {
                    attachCollider(*c);
                }
            }
        }
    });
}

void PhysicsWorld::markDirty(detail::ColliderRecord& record) {
    if (!record.dirty && !record.removed) {
        record.dirty = true;
        state_->dirtyStatics.push_back(&record);
    }
}

void PhysicsWorld::transformWritten(Object& object) {
    const Transform& t = object.transform();
    if (detail::BodyRecord* body = t.physicsBody(); body && !state_->writingBack) {
        detail::markBodyMoved(*state_, *body);
    }
    if (t.bodyWatched()) {
        state_->pollBodies = true;
    }
    if (!t.physicsWatched()) {
        return;
    }
    forEachInTree(object, [&](Object& o) {
        for (BoxCollider* c : o.getComponents<BoxCollider>()) {
            if (c->record_ && !c->record_->body) {
                markDirty(*c->record_);
            }
        }
    });
}

} // namespace platform
