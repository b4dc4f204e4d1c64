/*
 * Creates, reshapes and destroys the Box2D fixtures behind collider records, on their own body or
 * on the shared static one. Body colliders change in place through reshapeBodyFixture, while
 * static ones wait in dirtyStatics and removals until flushStatics handles them together. For
 * static fixtures, createFixture, destroyFixture and applySettings raise staticGeneration, which
 * outdates the FaceCache entries. A fixture's user data points at its record, so the fixture has
 * to go before freeRecord.
 */
#include "platform/detail/FixtureOps.h"

#include "platform/BoxCollider.h"
#include "platform/Object.h"
#include "platform/detail/BodyWatch.h"

#include <algorithm>

namespace platform::detail {

namespace {
// Removing a fixture from the shared static body walks its list of fixtures; past this many
// removals at once (a map cleared, a scene torn down) remaking the whole body is cheaper.
constexpr std::size_t remakeGroundAbove = 64;
constexpr float bodyDensity = 1.0f;

b2Body* ownerOf(const PhysicsState& state, const ColliderRecord& record) {
    return record.body ? record.body->body : state.ground;
}

b2Filter filterOf(const BoxColliderDef& def) {
    b2Filter filter;
    filter.categoryBits = def.category;
    filter.maskBits = def.mask;
    return filter;
}

glm::vec2 originOf(const ColliderRecord& record) {
    if (!record.body) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(record.body->synced.x, record.body->synced.y);
}

// The corners already carry the object's rotation and scale; only the position is taken off. With
// an origin of (3, 2), a world corner at (4, 2.5) is stored as (1, 0.5).
BoxCorners cornersOf(const Object& object, const BoxCollider& collider, glm::vec2 origin) {
    return shifted(boxCorners(object.transform().localToWorld(), collider.size(), collider.offset()),
                   -origin);
}

/// New corners and watch list for a static record, without touching its fixture.
void reshapeStatic(ColliderRecord& record) {
    const Object* object = record.object.get();
    const BoxCollider* collider = record.collider.get();
    if (record.removed || !object || !collider) {
        return;
    }
    // The object may have another parent by now, so its ancestors are listed afresh.
    unwatch(record);
    watch(record);
    record.revision = object->transform().revision();
    record.corners = cornersOf(*object, *collider, glm::vec2(0.0f));
}

void remakeGround(PhysicsState& state) {
    state.grid.clear();
    state.world.DestroyBody(state.ground);
    state.ground = state.makeGround();
    state.staticFixtures = 0;
    // DestroyBody has freed every fixture of the old ground, so static records drop their pointers
    // even when they are waiting for removal. createFixture then counts the remaining ones up from
    // zero.
    for (const auto& r : state.colliders) {
        if (!r->body) {
            r->fixture = nullptr;
            if (!r->removed) {
                createFixture(state, *r);
            }
        }
    }
}
} // namespace

ColliderRecord& addRecord(PhysicsState& state, BoxCollider& collider, BodyRecord* body) {
    auto owned = std::make_unique<ColliderRecord>();
    // The record lives on the heap, so this reference and the fixture's user data stay valid when
    // the list grows.
    ColliderRecord& record = *owned;
    Object& object = collider.object();
    record.object = object.handle();
    record.collider = handleOf(collider);
    record.body = body;
    record.revision = object.transform().revision();
    record.slot = state.colliders.size();
    state.colliders.push_back(std::move(owned));
    record.corners = cornersOf(object, collider, originOf(record));
    createFixture(state, record);
    if (body) {
        body->colliders.push_back(&record);
        // Its object may sit below the body's: the body's watch takes it in at the next sync.
        markBodyChanged(state, *body);
    } else {
        watch(record);
    }
    return record;
}

void freeRecord(PhysicsState& state, ColliderRecord& record) {
    if (record.body) {
        std::erase(record.body->colliders, &record);
        markBodyChanged(state, *record.body);
    }
    // The last record moves into the gap and takes over its slot: with five records, freeing slot
    // 1 puts record 4 there. The move destroys `record`, which is why the slot is copied first.
    const std::size_t slot = record.slot;
    if (slot + 1 != state.colliders.size()) {
        state.colliders[slot] = std::move(state.colliders.back());
        state.colliders[slot]->slot = slot;
    }
    state.colliders.pop_back();
}

void createFixture(PhysicsState& state, ColliderRecord& record) {
    const BoxCollider* collider = record.collider.get();
    b2PolygonShape shape;
    // A box that is too thin leaves the record without a fixture. The record stays listed and can
    // get one once its box has grown.
    if (!collider || !makePolygon(record.corners, shape)) {
        record.fixture = nullptr;
        return;
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.density = record.body ? bodyDensity : 0.0f;
    // No friction: a tank pressed against a wall slides along it.
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.isSensor = collider->isTrigger();
    def.filter = filterOf(collider->def());
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    record.fixture = ownerOf(state, record)->CreateFixture(&def);
    if (record.body) {
        state.bodyBoxes.layoutChanged();
    } else {
        ++state.staticFixtures;
        ++state.staticGeneration;
        state.grid.add(record);
    }
}

void destroyFixture(PhysicsState& state, ColliderRecord& record) {
    // Leaving early keeps staticFixtures right for records that never got a fixture, such as boxes
    // that are too thin.
    if (!record.fixture) {
        return;
    }
    if (record.body) {
        state.bodyBoxes.layoutChanged();
    } else {
        state.grid.remove(record);
    }
    ownerOf(state, record)->DestroyFixture(record.fixture);
    record.fixture = nullptr;
    if (!record.body) {
        --state.staticFixtures;
        ++state.staticGeneration;
    }
}

bool reshapeBodyFixture(PhysicsState& state, ColliderRecord& record, glm::vec2 origin) {
    const Object* object = record.object.get();
    const BoxCollider* collider = record.collider.get();
    if (!object || !collider) {
        return false;
    }
    const BoxCorners corners = cornersOf(*object, *collider, origin);
    // The comparison is with the stored corners, which a false return leaves alone, so small
    // drifts add up until they count as a change.
    if (record.fixture && sameCorners(corners, record.corners)) {
        return false;
    }
    record.corners = corners;
    if (!record.fixture) {
        createFixture(state, record);
        return record.fixture != nullptr;
    }
    // Box2D lets a fixture's shape change in place as long as its vertex count stays.
    if (!makePolygon(corners, *static_cast<b2PolygonShape*>(record.fixture->GetShape()))) {
        destroyFixture(state, record);
    }
    // Box2D updates the mass when a fixture is created or destroyed, but not when its shape is
    // edited in place.
    record.body->body->ResetMassData();
    return true;
}

void rebuildStaticFixture(PhysicsState& state, ColliderRecord& record) {
    const BoxCorners before = record.corners;
    reshapeStatic(record);
    // With the same corners only the settings can differ, so the fixture and its contacts are
    // kept.
    if (record.fixture && sameCorners(before, record.corners)) {
        applySettings(state, record);
        return;
    }
    destroyFixture(state, record);
    createFixture(state, record);
}

void applySettings(PhysicsState& state, ColliderRecord& record) {
    const BoxCollider* collider = record.collider.get();
    if (!record.fixture || !collider) {
        return;
    }
    if (!record.body) {
        ++state.staticGeneration;
    }
    if (record.fixture->IsSensor() != collider->isTrigger()) {
        record.fixture->SetSensor(collider->isTrigger());
    }
    const b2Filter& now = record.fixture->GetFilterData();
    const b2Filter wanted = filterOf(collider->def());
    // SetFilterData makes Box2D filter the fixture's contacts again, so it is called only for a
    // real difference.
    if (now.categoryBits != wanted.categoryBits || now.maskBits != wanted.maskBits) {
        record.fixture->SetFilterData(wanted);
    }
}

void watch(ColliderRecord& record) {
    for (Object* o = record.object.get(); o; o = o->parent()) {
        o->transform().addPhysicsWatch();
        record.watched.push_back(o->handle());
    }
}

void unwatch(ColliderRecord& record) {
    // The saved list is followed, not the present chain of parents, so counts go back to the right
    // transforms even after the object was re-parented.
    for (const auto& h : record.watched) {
        if (Object* o = h.get()) {
            o->transform().removePhysicsWatch();
        }
    }
    record.watched.clear();
}

void flushStatics(PhysicsState& state) {
    std::vector<ColliderRecord*> dirty;
    dirty.swap(state.dirtyStatics);
    std::vector<ColliderRecord*> removals;
    removals.swap(state.removals);
    // With 40 dirty and 30 to remove the sum is 70, so the ground is remade; at exactly 64 the
    // fixtures are still handled one by one.
    if (dirty.size() + removals.size() > remakeGroundAbove) {
        // A map moved or cleared at once: one remake instead of a list walk per fixture.
        for (ColliderRecord* r : dirty) {
            r->dirty = false;
            reshapeStatic(*r);
        }
        remakeGround(state);
    } else {
        for (ColliderRecord* r : dirty) {
            r->dirty = false;
            if (!r->removed) {
                rebuildStaticFixture(state, *r);
            }
        }
        for (ColliderRecord* r : removals) {
            destroyFixture(state, *r);
        }
    }
    // A record can be on both lists, so none is freed until both have been worked through.
    for (ColliderRecord* r : removals) {
        r->fixture = nullptr;
        freeRecord(state, *r);
    }
}

} // namespace platform::detail
