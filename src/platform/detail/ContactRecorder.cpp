/*
 * Turns Box2D's contact callbacks into entries for later delivery and switches off pushes from
 * covered faces. BeginContact copies tags and positions and keeps handles, so an entry can be read
 * after its objects are gone; it only ever appends to pending.
 */
#include "platform/detail/ContactRecorder.h"

#include "platform/Object.h"
#include "platform/detail/PhysicsRecords.h"
#include "platform/detail/SeamFilter.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

namespace platform::detail {

namespace {
Handle<Object> bodyObject(const ColliderRecord& record, const Object& own) {
    if (record.body && record.body->object.get() != &own) {
        return record.body->object;
    }
    return {};
}
} // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const ColliderRecord* ra = recordOf(fa);
    const ColliderRecord* rb = recordOf(fb);
    // A removed static record keeps its fixture in the world until the next flush, so its touches
    // are dropped here.
    if (!ra || !rb || ra->removed || rb->removed) {
        return;
    }
    const Object* a = ra->object.get();
    const Object* b = rb->object.get();
    if (!a || !b) {
        return;
    }
    const b2Vec2 pa = fa->GetBody()->GetPosition();
    const b2Vec2 pb = fb->GetBody()->GetPosition();
    pending.push_back({ra->object, rb->object, bodyObject(*ra, *a), bodyObject(*rb, *b), a->tag(), b->tag(),
                       fa->IsSensor() || fb->IsSensor(), glm::vec2(pa.x, pa.y), glm::vec2(pb.x, pb.y)});
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D enables a contact again whenever it updates it, so this is decided anew on each call.
    if (onCoveredFace(state_, *contact)) {
        contact->SetEnabled(false);
    }
}

} // namespace platform::detail
