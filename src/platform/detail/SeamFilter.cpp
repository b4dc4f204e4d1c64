/*
 * Decides whether a contact pushes out of a face of a ground fixture that other ground fixtures
 * hide. The contact's world normal is matched to one polygon face, and points just beyond that
 * face are then looked up in the world. The answer is kept per face in the tile's collider record,
 * so the probes run again only after the static generation or the other fixture's filter changes.
 * The world is only queried, but the record's cache is written.
 */
#include "platform/detail/SeamFilter.h"

#include "platform/detail/PhysicsState.h"

#include <array>
#include <box2d/b2_collision.h>

namespace platform::detail {

namespace {
// Smallest cosine between the two normals, so they may differ by about 2.5 degrees.
constexpr float normalMatch = 0.999f;
// How far past a face a neighbour must reach to cover it: under any tile, over the float noise
// between neighbouring tiles.
constexpr float probeDepth = 0.004f;
// Probes sit this far in from the face's ends (as a fraction of its length) and at its middle.
constexpr float probeInset = 0.05f;
constexpr float probeHalfSize = 1e-4f;

// Both sides must accept each other; one matching mask is not enough.
bool meets(const b2Filter& a, const b2Filter& b) {
    return (a.categoryBits & b.maskBits) != 0 && (b.categoryBits & a.maskBits) != 0;
}

/// Finds a solid static fixture other than `self` that holds `point` and meets `filter`.
class CoverQuery final : public b2QueryCallback {
public:
    CoverQuery(const b2Fixture* self, const b2Filter& filter, b2Vec2 point)
        : self_(self), filter_(filter), point_(point) {}

    // Returning true goes on to the next candidate and false ends the query. The box query reports
    // by bounding box, so TestPoint makes the exact decision.
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture == self_ || fixture->IsSensor() || fixture->GetBody() != self_->GetBody() ||
            !meets(fixture->GetFilterData(), filter_) || !fixture->TestPoint(point_)) {
            return true;
        }
        found_ = true;
        return false;
    }
    bool found() const { return found_; }

private:
    const b2Fixture* self_;
    b2Filter filter_;
    b2Vec2 point_;
    bool found_ = false;
};

// `other` is the touching fixture's filter: a neighbour it would pass through does not cover the
// face.
bool covered(const b2World& world, const b2Fixture* tile, const b2Filter& other, b2Vec2 point) {
    CoverQuery query(tile, other, point);
    b2AABB box;
    box.lowerBound = point - b2Vec2(probeHalfSize, probeHalfSize);
    box.upperBound = point + b2Vec2(probeHalfSize, probeHalfSize);
    world.QueryAABB(&query, box);
    return query.found();
}

bool faceCovered(const b2World& world, const b2Fixture* tile, int face, const b2Filter& other) {
    const auto& shape = *static_cast<const b2PolygonShape*>(tile->GetShape());
    const b2Transform& xf = tile->GetBody()->GetTransform();
    const b2Vec2 a = b2Mul(xf, shape.m_vertices[face]);
    // The modulo closes the outline: with four vertices, face 3 runs from vertex 3 to vertex 0.
    const b2Vec2 b = b2Mul(xf, shape.m_vertices[(face + 1) % shape.m_count]);
    const b2Vec2 out = probeDepth * b2Mul(xf.q, shape.m_normals[face]);
    for (float t : std::array{probeInset, 0.5f, 1.0f - probeInset}) {
        if (!covered(world, tile, other, a + t * (b - a) + out)) {
            return false;
        }
    }
    return true;
}

int faceAlong(const b2Fixture* tile, b2Vec2 outward) {
    if (tile->GetShape()->GetType() != b2Shape::e_polygon) {
        return -1;
    }
    const auto& shape = *static_cast<const b2PolygonShape*>(tile->GetShape());
    // Shape normals are in body space, so the world direction is rotated back first.
    const b2Vec2 local = b2MulT(tile->GetBody()->GetTransform().q, outward);
    for (int i = 0; i < shape.m_count; ++i) {
        if (b2Dot(shape.m_normals[i], local) > normalMatch) {
            return i;
        }
    }
    return -1;
}
} // namespace

bool onCoveredFace(const PhysicsState& state, b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    const bool tileIsA = fa->GetBody() == state.ground;
    // Equal means both or neither fixture is on the ground body, so there is no single tile to
    // examine.
    if (tileIsA == (fb->GetBody() == state.ground)) {
        return false;
    }
    b2Fixture* tile = tileIsA ? fa : fb;
    const b2Filter& other = (tileIsA ? fb : fa)->GetFilterData();
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // The normal points from A to B: out of the tile when the tile is A.
    const int face = faceAlong(tile, tileIsA ? manifold.normal : -manifold.normal);
    ColliderRecord* record = recordOf(tile);
    if (face < 0 || !record) {
        return false;
    }
    FaceCache& cache = record->faces;
    // The cache holds one filter at a time; another category or mask discards every face's answer.
    if (cache.generation != state.staticGeneration || cache.category != other.categoryBits ||
        cache.mask != other.maskBits) {
        cache = {state.staticGeneration, other.categoryBits, other.maskBits, 0, 0};
    }
    // Box2D polygons have at most 8 faces, so one byte suffices; face 2 uses bit value 4.
    const auto bit = static_cast<std::uint8_t>(1u << face);
    // `known` tells an exposed face from one not probed yet.
    if ((cache.known & bit) == 0) {
        cache.known |= bit;
        if (faceCovered(state.world, tile, face, other)) {
            cache.covered |= bit;
        }
    }
    return (cache.covered & bit) != 0;
}

} // namespace platform::detail
