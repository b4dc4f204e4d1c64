/*
 * Keeps a list for each body of the other transforms that can move it, with one count on a
 * transform per entry. Marking a body only sets flags; watchStale tells when the list needs making
 * again, and watchBody does so after giving back the old counts.
 */
#include "platform/detail/BodyWatch.h"

#include "platform/Object.h"

namespace platform::detail {

namespace {
void watchOne(BodyRecord& body, Object& object) {
    object.transform().addBodyWatch();
    body.watched.push_back(object.handle());
}

// An object reached from two colliders is listed and counted twice, so counts are given back per
// entry. Objects already gone are skipped.
void unwatchCounts(BodyRecord& body) {
    for (const auto& h : body.watched) {
        if (Object* o = h.get()) {
            o->transform().removeBodyWatch();
        }
    }
    body.watched.clear();
}
} // namespace

void markBodyMoved(PhysicsState& state, BodyRecord& body) {
    body.moved = true;
    state.anyBodyMoved = true;
}

void markBodyChanged(PhysicsState& state, BodyRecord& body) {
    body.rewatch = true;
    markBodyMoved(state, body);
}

bool watchStale(const BodyRecord& body) {
    if (body.rewatch) {
        return true;
    }
    const Object* object = body.object.get();
    return object && object->parent() != body.watchedParent;
}

void watchBody(BodyRecord& body) {
    unwatchCounts(body);
    body.rewatch = false;
    Object* object = body.object.get();
    if (!object) {
        return;
    }
    body.watchedParent = object->parent();
    Transform& own = object->transform();
    // The first body on an object takes the direct link; another one finds it taken and follows
    // the transform by count instead.
    if (!own.physicsBody()) {
        own.setPhysicsBody(&body);
    }
    if (own.physicsBody() != &body) {
        watchOne(body, *object);
    }
    for (Object* o = object->parent(); o; o = o->parent()) {
        watchOne(body, *o);
    }
    for (const ColliderRecord* c : body.colliders) {
        // The climb stops at the body's object, as it and its ancestors are dealt with above.
        for (Object* o = c->object.get(); o && o != object; o = o->parent()) {
            watchOne(body, *o);
        }
    }
}

void unwatchBody(BodyRecord& body) {
    unwatchCounts(body);
    if (Object* object = body.object.get(); object && object->transform().physicsBody() == &body) {
        object->transform().setPhysicsBody(nullptr);
    }
}

} // namespace platform::detail
