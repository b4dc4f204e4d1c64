/*
 * Exercises contacts, body motion and ray casts through a real engine that runs without video. The
 * fixture builds boxes in the engine's scene, with a Body for things that move and without one for
 * static tiles, and hangs a ContactLog on them. Tests then advance frames and read the logs,
 * transforms or ray hits. Many tests run a table of cases over one scene, so a case there starts
 * from what the earlier ones left behind. Expected distances are worked out by hand from box
 * centres and half sizes, or by a plain search over the same boxes.
 */
#include "platform/TempDir.h"

#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// World size of one square tile. Tile edges fall on whole multiples of it, because tileCentre adds
// half a cell; the seam tests rely on that.
constexpr float tile = 0.24f;
// Seconds passed to engine.frame, so a speed of 1 moves a body 0.02 units per call.
constexpr float step = 0.02f;

// Columns count to the right and rows count downwards, with the world origin on the corner between
// cells 40 and 41. Column 45 gives (45 - 41 + 0.5) * 0.24 = 1.08, and row 40 gives y = 0.12 while
// row 41 gives -0.12.
glm::vec2 tileCentre(int col, int row) {
    return {(static_cast<float>(col) - 41.0f + 0.5f) * tile, (41.0f - static_cast<float>(row) - 0.5f) * tile};
}

/// Keeps every contact its object hears of; `react` runs on each.
class ContactLog final : public Component {
public:
    std::vector<Contact> contacts;
    std::function<void(const Contact&)> react;

    void onTriggerBegin(const Contact& c) override { record(c); }
    void onSolidBegin(const Contact& c) override { record(c); }

private:
    void record(const Contact& c) {
        // Stored before the reaction runs, so the contact is already counted when the reaction
        // destroys objects or adds components.
        contacts.push_back(c);
        if (react) {
            react(c);
        }
    }
};

/// Drives its object the way the game's tanks do: reads its position and adds this frame's step.
class TransformMover final : public Component {
public:
    explicit TransformMover(glm::vec2 velocity) : velocity_(velocity) {}
    void onFrame() override {
        // Writes the transform and leaves the Body's velocity alone, so the physics has to work
        // out the motion from the changed position.
        transform().setPosition2(transform().position2() + velocity_ * time().deltaTime());
    }

private:
    glm::vec2 velocity_;
};

// Shared setup: one engine on a temporary folder, plus helpers that build boxes and step the
// world. Scene and physics are fetched through the engine on every call, so the helpers stay right
// after a test loads another scene.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : engine(config()) {}

    EngineConfig config() const {
        EngineConfig c;
        c.dataDir = dir.path();
        c.assetsDir = dir.path();
        c.video = EngineConfig::Video::None;
        c.echoLog = false;
        return c;
    }

    Scene& scene() { return engine.scene(); }
    PhysicsWorld& physics() { return scene().physics(); }
    /// Frames of exactly one physics step each.
    void stepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine.frame(step);
        }
    }

    // Makes a tagged box that logs its contacts. Without a body the collider counts as a static
    // fixture; with one it can move. The position is set before the body and collider are added,
    // so they start in place.
    Object& box(const std::string& tag, glm::vec2 at, BoxColliderDef def, bool withBody) {
        Object& o = scene().createObject(tag);
        o.setTag(tag);
        o.transform().setPosition2(at);
        if (withBody) {
            o.addComponent<Body>();
        }
        o.addComponent<BoxCollider>(def);
        o.addComponent<ContactLog>();
        return o;
    }
    Object& tileAt(int col, int row, const std::string& tag = "brick") {
        return box(tag, tileCentre(col, row), {.size = glm::vec2(tile)}, false);
    }
    // Dereferences without a check, so the object must carry a ContactLog. Objects from box and
    // tileAt do; those made directly with createObject need one added.
    static ContactLog& log(Object& o) { return *o.getComponent<ContactLog>(); }

    // Declared before the engine because config() reads its path while the engine is being
    // constructed. Members are destroyed in reverse, so the folder also outlives the engine.
    test::TempDir dir;
    Engine engine;
};

// One pairing of two overlapping boxes. A has a body in every case, since two static boxes would
// never be tested against each other.
struct PairCase {
    const char* name;
    bool aTrigger;
    bool bTrigger;
    bool bBody;
    bool switchOffObject; ///< deactivate B's object rather than disable its collider
};

TEST_F(PhysicsTest, ContactsReachBothSidesWithTagsAndNoneWhileSwitchedOff) {
    const PairCase cases[] = {
        {"trigger-trigger", true, true, true, false},      {"trigger-solid", true, false, false, true},
        {"solid-trigger", false, true, false, false},      {"solid-solid", false, false, true, true},
        {"solid-static tile", false, false, false, false},
    };
    engine.registerScene("Empty", [](Scene&) {});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Loading the empty scene drops the previous case's boxes, so they cannot add contacts to
        // this one.
        ASSERT_TRUE(engine.loadSceneNow("Empty"));
        Object& a = box("a", {0.0f, 0.0f}, {.size = glm::vec2(0.3f), .isTrigger = k.aTrigger}, true);
        // Centres 0.2 apart with half sizes of 0.15 each overlap by 0.1, so a contact is due as
        // soon as both sides are switched on.
        Object& b = box("b", {0.2f, 0.0f}, {.size = glm::vec2(0.3f), .isTrigger = k.bTrigger}, k.bBody);
        auto switchB = [&](bool on) {
            if (k.switchOffObject) {
                b.setActive(on);
            } else {
                b.getComponent<BoxCollider>()->setEnabled(on);
            }
        };
        // Switched off before the first step, so the contact cannot have begun earlier and the
        // empty logs below mean something.
        switchB(false);
        stepPhysics(3);
        EXPECT_TRUE(log(a).contacts.empty());
        EXPECT_TRUE(log(b).contacts.empty());

        switchB(true);
        stepPhysics(3);
        // Three steps of unbroken overlap still give one entry: the logs record the beginning of a
        // contact, not its duration.
        ASSERT_EQ(log(a).contacts.size(), 1u);
        ASSERT_EQ(log(b).contacts.size(), 1u);
        EXPECT_EQ(log(a).contacts[0].other, b.handle());
        EXPECT_EQ(log(a).contacts[0].otherTag, "b");
        EXPECT_EQ(log(b).contacts[0].other, a.handle());
        EXPECT_EQ(log(b).contacts[0].otherTag, "a");
        // One trigger in the pair makes it a trigger contact for both sides, so the solid partner
        // sees the flag set as well.
        EXPECT_EQ(log(a).contacts[0].trigger, k.aTrigger || k.bTrigger);
        EXPECT_EQ(log(b).contacts[0].trigger, k.aTrigger || k.bTrigger);
    }
}

TEST_F(PhysicsTest, LayersThatDoNotMeetMakeNoContact) {
    // Both sides have to accept the other. A's mask 0x1 takes b's category 0x1, but b's mask 0x1
    // does not take a's category 0x2, so this half agreement gives nothing.
    Object& a = box("a", {0.0f, 0.0f}, {.size = glm::vec2(0.3f), .category = 0x2, .mask = 0x1}, true);
    Object& b = box("b", {0.2f, 0.0f}, {.size = glm::vec2(0.3f), .category = 0x1, .mask = 0x1}, false);
    stepPhysics(3);
    EXPECT_TRUE(log(a).contacts.empty());
    EXPECT_TRUE(log(b).contacts.empty());

    // Now 0x3 & 0x2 is not zero, so b accepts a too. The boxes overlapped all along, so changing
    // the mask has to make the world look at the pair again.
    b.getComponent<BoxCollider>()->setMask(0x3);
    stepPhysics(2);
    EXPECT_EQ(log(a).contacts.size(), 1u);
    EXPECT_EQ(log(b).contacts.size(), 1u);
}

// The tank has the body but no collider of its own, and the hull has the collider but no body. The
// hull's box therefore belongs to the tank's body, and both objects hear of its contacts.
TEST_F(PhysicsTest, ColliderOnAChildReportsToItAndToTheBodysObject) {
    Object& tank = scene().createObject("tank");
    tank.setTag("tank");
    tank.addComponent<Body>();
    tank.addComponent<ContactLog>();
    Object& hull = scene().createObject("hull", &tank);
    hull.setTag("hull");
    hull.transform().setLocalPosition({0.1f, 0.0f, 0.0f});
    hull.addComponent<BoxCollider>(BoxColliderDef{.size = glm::vec2(0.2f)});
    hull.addComponent<ContactLog>();
    Object& wall = tileAt(41, 41, "rock");
    // The hull's box spans x from 0 to 0.2 and the wall's from 0.18 to 0.42, an overlap of 0.02.
    wall.transform().setPosition2({0.3f, 0.0f});

    stepPhysics(2);
    ASSERT_EQ(log(hull).contacts.size(), 1u);
    ASSERT_EQ(log(tank).contacts.size(), 1u);
    EXPECT_EQ(log(tank).contacts[0].otherTag, "rock");
    ASSERT_EQ(log(wall).contacts.size(), 1u);
    // The wall is told about the object that holds the collider, not the one that holds the body.
    EXPECT_EQ(log(wall).contacts[0].other, hull.handle());
    // Only the wall counts as static; the hull's collider went to its parent's body.
    EXPECT_EQ(physics().staticFixtureCount(), 1u);
}

TEST_F(PhysicsTest, TransformDrivenBodyStopsAtATileWallAndSlidesAlongIt) {
    for (int row = 30; row <= 52; ++row) {
        tileAt(45, row);
        tileAt(46, row);
    }
    // Column 45 is centred on 1.08, so the face is at 0.96. The tank's half width is 0.21, so its
    // centre should come to rest near 0.75.
    const float wallFace = tileCentre(45, 40).x - tile / 2.0f;
    Object& tank = box("tank", {0.5f, 0.0f}, {.size = glm::vec2(0.42f)}, true);
    tank.addComponent<TransformMover>(glm::vec2(1.5f, 0.5f));

    float furthest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        engine.stepFrame();
        // The largest x of any frame is kept, because a tank that sank into the wall and was
        // pushed out again would look right at the end.
        furthest = std::max(furthest, tank.transform().position2().x);
    }
    const glm::vec2 end = tank.transform().position2();
    EXPECT_LT(furthest + 0.21f, wallFace + 0.06f) << "drove into the wall";
    EXPECT_NEAR(end.x + 0.21f, wallFace, 0.04f);
    // The sideways speed of 0.5 over the two seconds these 120 frames cover gives 1.0, so the wall
    // may stop x but must not slow y. The wall reaches up to y = 2.64, well past the end of the
    // slide.
    EXPECT_NEAR(end.y, 1.0f, 0.05f) << "did not slide along the wall";
    EXPECT_FALSE(log(tank).contacts.empty());
}

TEST_F(PhysicsTest, BoxOfTankSizePassesATwoTileGapWithoutTouching) {
    for (int col = 30; col <= 52; ++col) {
        if (col != 41 && col != 42) {
            tileAt(col, 40);
        }
    }
    // The open columns 41 and 42 leave a gap from x = 0 to 0.48, centred on 0.24. A box 0.42 wide
    // has 0.03 to spare on either side, so a contact here would mean boxes are treated as larger
    // than they are.
    const float gapCentre = (tileCentre(41, 40).x + tileCentre(42, 40).x) / 2.0f;
    Object& tank = box("tank", {gapCentre, -1.0f}, {.size = glm::vec2(0.42f)}, true);
    tank.getComponent<Body>()->setVelocity({0.0f, 1.5f});
    // 100 steps of 0.02 s at speed 1.5 cover 3 units, from y = -1 to 2, clear of the tiles that
    // end at y = 0.24.
    stepPhysics(100);
    EXPECT_GT(tank.transform().position2().y, 1.5f);
    EXPECT_NEAR(tank.transform().position2().x, gapCentre, 1e-4f);
    EXPECT_TRUE(log(tank).contacts.empty());
}

TEST_F(PhysicsTest, RayCastReturnsTheNearestColliderThatPassesMaskAndTriggerRules) {
    box("far", {3.0f, 0.0f}, {.size = glm::vec2(0.24f), .category = 0x1}, false);
    box("near", {2.0f, 0.0f}, {.size = glm::vec2(0.24f), .category = 0x2}, false);
    box("sensor", {1.0f, 0.0f}, {.size = glm::vec2(0.24f), .isTrigger = true, .category = 0x1}, false);
    box("behind", {-1.0f, 0.0f}, {.size = glm::vec2(0.24f), .category = 0x1}, false);
    struct Case {
        std::uint16_t mask;
        bool triggers;
        const char* tag; ///< null: no hit
        float distance;
    };
    // Distances run to the near face: the box at 2 with half size 0.12 is met at 1.88. The sensor
    // at 0.88 is nearer than the others but counts only when triggers are asked for, and mask 0x4
    // matches no box.
    const Case cases[] = {
        {0x3, false, "near", 1.88f},
        {0x1, false, "far", 2.88f},
        {0x1, true, "sensor", 0.88f},
        {0x4, false, nullptr, 0.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << k.mask << " triggers " << k.triggers);
        // The direction has length 2 on purpose: distances must still come out in world units, not
        // in multiples of the direction.
        auto hit = physics().rayCast({0.0f, 0.0f}, {2.0f, 0.0f}, 5.0f, k.mask, k.triggers);
        if (!k.tag) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->tag, k.tag);
        EXPECT_EQ(hit->object->tag(), k.tag);
        EXPECT_NEAR(hit->distance, k.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, k.distance, 1e-3f);
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    }
    // A reach of 1.7 ends short of the near box at 1.88. The sensor lies within reach and matches
    // the mask, so this also shows that triggers are left out by default.
    EXPECT_FALSE(physics().rayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.7f, 0x3));
}

// Brick groups are built at scale 0.4 from four small bricks; at rows like 33 the world edges of
// neighbouring groups leave a float-sized gap, and a single ray along the seam the game computes
// (8 * 0.24 = 1.91999996) passed between them through both columns of the wall.
TEST_F(PhysicsTest, RayAlongATileSeamDoesNotSlipThroughATwoTileWall) {
    for (int row = 30; row <= 36; ++row) {
        for (int col : {50, 51}) {
            Object& group = scene().createObject("group");
            group.transform().setPosition2(tileCentre(col, row));
            group.transform().setLocalScale(glm::vec3(0.4f));
            // Scaled by 0.4, the offsets of 0.15 become 0.06 and the size of 0.3 becomes 0.12, so
            // the four bricks exactly fill one 0.24 tile.
            for (glm::vec2 at :
                 {glm::vec2(-0.15f), glm::vec2(0.15f), glm::vec2(-0.15f, 0.15f), glm::vec2(0.15f, -0.15f)}) {
                Object& brick = scene().createObject("brick", &group);
                brick.setTag("brick");
                brick.transform().setLocalPosition(glm::vec3(at, 0.0f));
                brick.addComponent<BoxCollider>(BoxColliderDef{.size = glm::vec2(0.3f)});
            }
        }
    }
    // A tall box behind the wall gives a ray that slips through something to hit, so the failure
    // shows up as the wrong tag.
    box("target", {9.0f, 0.0f}, {.size = glm::vec2(0.24f, 8.0f)}, false);
    const float wallFace = tileCentre(50, 33).x - tile / 2.0f;
    // Multiples 5 to 10 are seams between the rows, from y = 1.2 to 2.4. The last, 11, is y =
    // 2.64, the outer top edge of the wall, with bricks on one side only.
    for (int k = 5; k <= 11; ++k) {
        const float seam = static_cast<float>(k) * tile;
        SCOPED_TRACE(testing::Message() << "seam y " << seam);
        auto hit = physics().rayCast({0.0f, seam}, {1.0f, 0.0f}, 12.0f, 0xFFFF);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->tag, "brick");
        EXPECT_NEAR(hit->point.x, wallFace, 1e-3f);
    }
}

// Both seam rays share one walk of Box2D's tree: it must still reach every box either ray meets; and
// a fan of parallel rays answered by one query of the region they sweep meets what each would alone.
// Rays along the rows and columns are answered from a grid of the static boxes instead: it must
// reach every box on a seam or an edge, and follow the tiles that go and come between the casts,
// also ones beyond the field it was laid out for.
TEST_F(PhysicsTest, RayCastMatchesABoxByBoxSearchOverAFieldOfTilesAndTanks) {
    // The test's own record of a square box, kept beside the physics world for the plain search.
    // The tile pointer stays null for tanks, which are moved and never removed.
    struct Box {
        glm::vec2 centre;
        float half;
        Object* tile = nullptr;
    };
    std::vector<Box> boxes;
    // A fixed seed keeps the field and the rays repeatable. Tiles, positions and rays all draw
    // from this generator, so an added or reordered draw changes everything after it.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int col = 20; col < 60; ++col) {
        for (int row = 20; row < 60; ++row) {
            if (unit(rng) < 0.35f) {
                boxes.push_back({tileCentre(col, row), tile / 2.0f, &tileAt(col, row)});
            }
        }
    }
    // Between rounds some tiles are shot away and, every other round, others laid, now and then far
    // out of the field.
    auto changeTiles = [&](int round) {
        for (int i = 0; i < 20 && !boxes.empty(); ++i) {
            const auto gone = boxes.begin() + static_cast<std::ptrdiff_t>(rng() % boxes.size());
            // The object goes first, while the iterator still points at its record; erasing first
            // would leave the iterator on another tile. No step follows, so the next casts must
            // already miss it.
            gone->tile->destroyNow();
            boxes.erase(gone);
        }
        for (int i = 0; i < (round % 2 == 0 ? 20 : 0); ++i) {
            const int col = 20 + static_cast<int>(rng() % 40), row = 20 + static_cast<int>(rng() % 40);
            // Rounds 8, 18 and 28 put their first new tile 60 columns to the right, in columns 80
            // to 119, outside the 20 to 59 the field started with.
            const glm::vec2 at = round % 10 == 8 && i == 0 ? tileCentre(col + 60, row) : tileCentre(col, row);
            boxes.push_back({at, tile / 2.0f, &box("brick", at, {.size = glm::vec2(tile)}, false)});
        }
    };
    auto spot = [&] { // somewhere over the field
        // Drawn into separate variables because the order in which function arguments are
        // evaluated is not fixed, and the sequence should be.
        const float x = unit(rng);
        const float y = unit(rng);
        return tileCentre(20, 20) + glm::vec2(x, -y) * (40.0f * tile);
    };
    std::vector<Object*> tanks;
    for (int i = 0; i < 12; ++i) {
        tanks.push_back(&box("tank", {0.0f, 0.0f}, {.size = glm::vec2(0.4f)}, true));
    }
    // Distance along the ray into the box (slab method), or none when it starts inside or misses.
    auto entry = [](glm::vec2 from, glm::vec2 dir, const Box& b) -> std::optional<float> {
        float enter = -1e30f, leave = 1e30f;
        for (int axis = 0; axis < 2; ++axis) {
            const float lo = b.centre[axis] - b.half - from[axis], hi = b.centre[axis] + b.half - from[axis];
            // Dividing by zero is avoided here: a ray parallel to this axis' faces either lies
            // between them, edges included, and sets no limit, or misses altogether.
            if (dir[axis] == 0.0f) {
                if (lo > 0.0f || hi < 0.0f) {
                    return std::nullopt;
                }
                continue;
            }
            const float t1 = lo / dir[axis], t2 = hi / dir[axis];
            enter = std::max(enter, std::min(t1, t2));
            leave = std::min(leave, std::max(t1, t2));
        }
        return enter >= 0.0f && enter <= leave ? std::optional(enter) : std::nullopt;
    };
    int hits = 0;
    const std::array<glm::vec2, 4> headings{glm::vec2(1.0f, 0.0f), glm::vec2(-1.0f, 0.0f),
                                            glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, -1.0f)};
    for (int round = 0; round < 30; ++round) {
        if (round > 0) {
            changeTiles(round);
        }
        std::vector<Box> all = boxes;
        for (Object* t : tanks) {
            const glm::vec2 at = spot();
            // Moved through the transform with no step afterwards, so the casts have to pick up
            // the new places by themselves.
            t->transform().setPosition2(at);
            all.push_back({at, 0.2f});
        }
        for (int k = 0; k < 100; ++k) {
            glm::vec2 from = spot();
            const float angle = unit(rng) * 6.2831853f;
            glm::vec2 dir(std::cos(angle), std::sin(angle));
            if (k % 4 == 1) { // along a row's seam
                // Rounding to a whole multiple of the tile size lands on the line between two
                // rows, where a single thin ray is most likely to disagree with the boxes.
                from.y = std::round(from.y / tile) * tile;
                dir = headings[rng() % 2];
            } else if (k % 4 == 2) { // along a column's seam
                from.x = std::round(from.x / tile) * tile;
                dir = headings[2 + rng() % 2];
            } else if (k % 4 == 3) { // along a row or column from anywhere
                dir = headings[rng() % 4];
            }
            const float length = 0.1f + unit(rng) * 6.0f;
            std::optional<float> nearest;
            // The expected answer is that of two rays 0.0001 to either side of the given line,
            // taking the nearer hit. On a seam this puts one ray in each neighbouring row.
            const glm::vec2 side(-dir.y * 1e-4f, dir.x * 1e-4f);
            for (const Box& b : all) {
                for (glm::vec2 shift : {side, -side}) {
                    if (auto d = entry(from + shift, dir, b);
                        d && *d <= length && (!nearest || *d < *nearest)) {
                        nearest = d;
                    }
                }
            }
            SCOPED_TRACE(testing::Message() << "round " << round << " ray " << k);
            auto hit = physics().rayCast(from, dir, length, 0xFFFF);
            // Presence is asserted before distance, since reading the nearest value would be
            // invalid when the search found none.
            ASSERT_EQ(hit.has_value(), nearest.has_value());
            if (hit) {
                ++hits;
                EXPECT_NEAR(hit->distance, *nearest, 1e-4f);
            }
            // The same ray in a fan of three along a tank's leading face: one query, the same answers.
            const glm::vec2 across(-dir.y * 0.19f, dir.x * 0.19f);
            const std::array<glm::vec2, 3> fan{from - across, from, from + across};
            std::array<std::optional<float>, fan.size()> together;
            physics().rayCastParallel(fan, dir, length, 0xFFFF, together);
            for (std::size_t i = 0; i < fan.size(); ++i) {
                const auto alone = physics().rayCast(fan[i], dir, length, 0xFFFF);
                ASSERT_EQ(together[i].has_value(), alone.has_value()) << "fan ray " << i;
                if (alone) {
                    // Tighter than the check against the search: both numbers come from the
                    // physics world, so sharing one query may not shift a result.
                    EXPECT_FLOAT_EQ(*together[i], alone->distance) << "fan ray " << i;
                }
            }
        }
    }
    // Guards against a test that passes because nothing was hit: of the 3000 single rays, over a
    // third must meet a box.
    EXPECT_GT(hits, 1000) << "the field should stop most rays";
}

// Long rows and columns of mostly empty cells, longer than the 64 cells a word of the grid's
// occupancy holds: a ray must skip the empty runs and still stop at the first tile left, either way.
TEST_F(PhysicsTest, LongRaysFindTheFirstTileLeftAcrossEmptyStretches) {
    std::map<int, Object*> inRow, inColumn;
    for (int i : {1, 66, 72, 80}) {
        inRow[i] = &tileAt(i, 40);
        inColumn[i] = &tileAt(40, i);
    }
    // Water beside two of them, which these rays pass over: the walk goes on from a full cell to
    // the next one, across the word boundary between cells 64 and 65.
    constexpr std::uint16_t solid = 0x0001, water = 0x0002;
    for (int i : {65, 67}) {
        box("water", tileCentre(i, 40), {.size = glm::vec2(tile), .category = water}, false);
        box("water", tileCentre(40, i), {.size = glm::vec2(tile), .category = water}, false);
    }
    struct Case {
        const char* what;
        int gone; ///< the tile taken away first (row and column alike), or 0
        glm::vec2 dir;
        int from;
        std::optional<int> hit;
    };
    // Removals add up from case to case, so the order matters. Tile 66 is gone from the third case
    // on and 72 from the fourth, which is why the ray back from 79 runs all the way to 1. With 80
    // gone as well, only tile 1 is left, behind the last ray.
    const Case cases[] = {
        {"forward to the first", 0, {1.0f, 0.0f}, 3, 66},
        {"back to the first", 0, {-1.0f, 0.0f}, 70, 66},
        {"forward past a word's end", 66, {1.0f, 0.0f}, 3, 72},
        {"back past a word's start", 72, {-1.0f, 0.0f}, 79, 1},
        {"forward to the last", 0, {1.0f, 0.0f}, 2, 80},
        {"forward past the last", 80, {1.0f, 0.0f}, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.gone != 0) {
            inRow[c.gone]->destroyNow();
            inColumn[c.gone]->destroyNow();
        }
        const auto along = physics().rayCast(tileCentre(c.from, 40), c.dir, 30.0f, solid);
        // The same down the column (rows count downwards).
        const auto down = physics().rayCast(tileCentre(40, c.from), glm::vec2(0.0f, -c.dir.x), 30.0f, solid);
        ASSERT_EQ(along.has_value(), c.hit.has_value());
        ASSERT_EQ(down.has_value(), c.hit.has_value());
        if (c.hit) {
            // From centre to centre less half a tile: from cell 3 to 66 that is 63 * 0.24 - 0.12 =
            // 15. The reach of 30 is longer than the whole row, so it never causes a miss.
            const float expected = std::abs(static_cast<float>(*c.hit - c.from)) * tile - tile / 2.0f;
            EXPECT_NEAR(along->distance, expected, 1e-3f);
            EXPECT_NEAR(down->distance, expected, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirObjectAndLeaveWithIt) {
    Object& group = scene().createObject("group");
    group.transform().setLocalScale(glm::vec3(0.4f));
    Object& brick = scene().createObject("brick", &group);
    brick.setTag("brick");
    brick.addComponent<BoxCollider>(BoxColliderDef{.size = glm::vec2(0.6f)});
    // Moved after the collider was added, and through the parent, so the static shape has to
    // follow a change made higher up. The size 0.6 scaled by 0.4 is 0.24, hence the half size of
    // 0.12 below.
    group.transform().setPosition2({2.0f, 0.0f});

    auto hit = physics().rayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, 0xFFFF);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.0f - 0.12f, 1e-4f) << "shape follows position and parent scale";

    group.transform().setLocalRotation({0.0f, 0.0f, 90.0f});
    // Scaled, the box is 0.24 by 0.08. Turned, its long side stands upright and the upward ray
    // meets it at 2.88; without the turn it would be 2.96.
    brick.getComponent<BoxCollider>()->setSize({0.6f, 0.2f});
    hit = physics().rayCast({2.0f, -3.0f}, {0.0f, 1.0f}, 5.0f, 0xFFFF);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f - 0.12f, 1e-4f) << "a quarter turn swaps the box's sides";

    const std::size_t before = physics().staticFixtureCount();
    // Destroying the parent takes the brick with it, so the count drops by the child's fixture.
    group.destroyNow();
    stepPhysics(1);
    EXPECT_EQ(physics().staticFixtureCount(), before - 1);
    EXPECT_FALSE(physics().rayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, 0xFFFF));
}

TEST_F(PhysicsTest, BodyFixturesTurnWithTheirObjectWithoutRestartingContacts) {
    // The zone reaches 0.5 from the centre and the turned box at most 0.25, so they overlap at
    // every heading. The zone is a trigger, so the rays below pass through it.
    Object& zone = box("zone", {0.0f, 0.0f}, {.size = glm::vec2(1.0f), .isTrigger = true}, false);
    Object& tank = box("tank", {0.0f, 0.0f}, {.size = {0.4f, 0.1f}, .offset = {0.0f, 0.2f}}, true);
    struct Heading {
        const char* name;
        glm::vec3 rotation;
        float rayX;
        float distance; ///< from y = -2 straight up to the box
    };
    // The box sits 0.2 ahead of the tank's centre and is 0.1 deep. Facing up, its underside is at
    // 0.2 - 0.05 = 0.15, or 2.15 from the ray's start; facing down it is at -0.25, giving 1.75.
    // Sideways its long side stands upright from -0.2, giving 1.8.
    const Heading headings[] = {
        {"UP", {0.0f, 0.0f, 0.0f}, 0.0f, 2.15f},
        {"RIGHT", {0.0f, 0.0f, -90.0f}, 0.2f, 1.8f},
        {"DOWN", {180.0f, 0.0f, 0.0f}, 0.0f, 1.75f},
        {"LEFT", {180.0f, 0.0f, 90.0f}, -0.2f, 1.8f},
    };
    for (const auto& h : headings) {
        SCOPED_TRACE(h.name);
        tank.transform().setLocalRotation(h.rotation);
        stepPhysics(2);
        auto hit = physics().rayCast({h.rayX, -2.0f}, {0.0f, 1.0f}, 5.0f, 0xFFFF);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, tank.handle());
        EXPECT_NEAR(hit->distance, h.distance, 1e-3f);
    }
    // Four headings and eight steps leave one entry. Fixtures that were taken off and made anew on
    // a turn would begin the contact again.
    EXPECT_EQ(log(tank).contacts.size(), 1u) << "turning inside a trigger must not begin it again";
    EXPECT_EQ(log(zone).contacts.size(), 1u);
}

TEST_F(PhysicsTest, RayCastsSeeBodiesWhereTheGameLastPutThem) {
    Object& tank = box("tank", {0.0f, 0.0f}, {.size = glm::vec2(0.2f)}, true);
    Object& hull = scene().createObject("hull", &tank);
    hull.addComponent<BoxCollider>(BoxColliderDef{.size = glm::vec2(0.2f)});
    hull.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    Object& carrier = scene().createObject("carrier");
    // The only step of the test. It settles the bodies first, so the later casts must notice the
    // writes rather than read positions from a step.
    stepPhysics(1);
    struct Write {
        const char* what;
        std::function<void()> write;
        float rayX;
        float distance; ///< from y = -2 straight up to the box's bottom face, no step in between
    };
    // The writes build on each other. The tank stays at y = 0.5 from the first, so a carrier at 1
    // puts it at 1.5 with its underside at 1.4, 3.4 from the ray's start. With the carrier at 2
    // the hull, 0.5 below the tank, is at 2 and is met at 3.9.
    const Write writes[] = {
        {"the body's own object",
         [&] {
             tank.transform().setPosition2({0.0f, 0.5f});
         },
         0.0f, 2.4f},
        {"a child carrying a collider",
         [&] {
             hull.transform().setLocalPosition({1.0f, -0.5f, 0.0f});
         },
         1.0f, 1.9f},
        {"a new parent",
         [&] {
             tank.setParent(&carrier, true);
             carrier.transform().setPosition2({0.0f, 1.0f});
         },
         0.0f, 3.4f},
        {"that parent again",
         [&] {
             carrier.transform().setPosition2({0.0f, 2.0f});
         },
         1.0f, 3.9f},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        w.write();
        auto hit = physics().rayCast({w.rayX, -2.0f}, {0.0f, 1.0f}, 5.0f, 0xFFFF);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, w.distance, 1e-3f);
    }
}

TEST_F(PhysicsTest, RaysSeeBodiesAfterStepsSwitchesAndColliderChanges) {
    // Starts off the ray's line: a box where the body was before the step would not meet the ray.
    Object& shot = box("shot", {1.0f, 1.0f}, {.size = glm::vec2(0.2f)}, true);
    Body& body = *shot.getComponent<Body>();
    Handle<Object> child;
    struct Change {
        const char* what;
        std::function<void()> change;
        std::optional<float> distance; ///< from x = -2 along +x to the nearest box
    };
    // Changes add up in order. The step at -50 lasts 0.02 s and moves the box down by 1, onto the
    // line, where its face at x = 0.9 is 2.9 from the start. The child's box at x = 0.5 has its
    // face at 0.4, giving 2.4 until it is destroyed.
    const Change changes[] = {
        {"as made", [] {}, std::nullopt},
        {"moved onto the line by its velocity over a step",
         [&] {
             body.setVelocity({0.0f, -50.0f});
             stepPhysics(1);
             body.setVelocity({0.0f, 0.0f});
         },
         2.9f},
        {"its body switched off", [&] { body.setEnabled(false); }, std::nullopt},
        {"switched on again", [&] { body.setEnabled(true); }, 2.9f},
        {"a nearer box on a child",
         [&] {
             Object& c = scene().createObject("nose", &shot);
             c.transform().setLocalPosition({-0.5f, 0.0f, 0.0f});
             c.addComponent<BoxCollider>(BoxColliderDef{.size = glm::vec2(0.2f)});
             // Kept as a handle outside the lambda because a later change needs the same child.
             child = c.handle();
         },
         2.4f},
        {"that child gone", [&] { child->destroyNow(); }, 2.9f},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        const auto hit = physics().rayCast({-2.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, 0xFFFF);
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (hit) {
            EXPECT_NEAR(hit->distance, *c.distance, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, ClearingManyTilesAtOnceKeepsTheRest) {
    std::vector<Object*> row1;
    for (int col = 1; col <= 80; ++col) {
        row1.push_back(&tileAt(col, 1));
        tileAt(col, 3, "rock");
    }
    Object& tank = box("tank", tileCentre(10, 2), {.size = glm::vec2(0.2f)}, true);
    stepPhysics(1);
    for (Object* o : row1) {
        // Deferred, so all 80 removals reach the physics world together instead of one at a time.
        o->destroy();
    }
    stepPhysics(2);
    EXPECT_EQ(physics().staticFixtureCount(), 80u);
    auto up = physics().rayCast(tileCentre(20, 2), {0.0f, 1.0f}, 1.0f, 0xFFFF);
    EXPECT_FALSE(up) << "the cleared row is gone";
    auto down = physics().rayCast(tileCentre(20, 2), {0.0f, -1.0f}, 1.0f, 0xFFFF);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->tag, "rock");
    tank.getComponent<Body>()->setVelocity({0.0f, -1.0f});
    stepPhysics(20);
    // Unblocked, 20 steps at speed 1 would carry the tank 0.4 down, past the centre of row 3.
    // Resting on the rocks, its centre stays 0.12 + 0.1 = 0.22 above that row's centre, just over
    // the 0.2 asked for.
    EXPECT_GT(tank.transform().position2().y, tileCentre(10, 3).y + 0.2f) << "the rest still blocks";
}

TEST_F(PhysicsTest, DestroyingObjectsFromContactHandlersIsSafe) {
    int delivered = 0;
    auto destroyOtherNow = [&](Object& self) {
        log(self).react = [&delivered](const Contact& c) {
            ++delivered;
            if (Object* other = c.other.get()) {
                other->destroyNow();
            }
        };
    };
    Object& a = box("a", {0.0f, 0.0f}, {.size = glm::vec2(0.3f)}, true);
    Object& b = box("b", {0.2f, 0.0f}, {.size = glm::vec2(0.3f), .isTrigger = true}, true);
    // B and c are 0.4 apart and their half sizes add up to 0.3, so they do not touch each other; a
    // meets both.
    Object& c = box("c", {-0.2f, 0.0f}, {.size = glm::vec2(0.3f)}, false);
    destroyOtherNow(a);
    destroyOtherNow(b);
    // Taken before stepping, since the references to b and c must not be used once those objects
    // are destroyed. The handles can still be asked.
    const Handle<Object> ha = a.handle();
    const Handle<Object> hb = b.handle();
    const Handle<Object> hc = c.handle();
    // Not counted in delivered, but a contact reaching c would destroy a, and the check that a
    // survives would fail.
    log(c).react = [ha](const Contact&) {
        if (Object* o = ha.get()) {
            o->destroyNow();
        }
    };
    stepPhysics(3);
    // a meets b and c. a, made first, hears each of its contacts first and destroys the other side
    // at once, which then hears nothing: two deliveries, and a alone survives.
    EXPECT_EQ(delivered, 2);
    EXPECT_TRUE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hc);
    EXPECT_EQ(scene().objectCount(), 1u);
    // Steps on after the removals, so anything the world still kept of the destroyed boxes would
    // be used here.
    stepPhysics(3);
}

TEST_F(PhysicsTest, ComponentsAddedByAContactHandlerHearOnlyLaterContacts) {
    Object& a = box("a", {0.0f, 0.0f}, {.size = glm::vec2(0.3f)}, true);
    ContactLog& after = a.addComponent<ContactLog>();
    box("b", {0.2f, 0.0f}, {.size = glm::vec2(0.3f), .isTrigger = true}, false);
    std::vector<ContactLog*> added;
    // Enough new components to move the object's list while it is being walked.
    log(a).react = [&](const Contact&) {
        for (int i = 0; i < 16; ++i) {
            added.push_back(&a.addComponent<ContactLog>());
        }
    };
    stepPhysics(2);
    EXPECT_EQ(log(a).contacts.size(), 1u);
    EXPECT_EQ(after.contacts.size(), 1u) << "a component there before the contact still hears it";
    // Exactly 16 shows that the reaction ran once; a second delivery would have added 16 more.
    ASSERT_EQ(added.size(), 16u);
    for (const ContactLog* c : added) {
        EXPECT_TRUE(c->contacts.empty());
    }
}

TEST_F(PhysicsTest, ObjectPendingDeferredDestroyStillGetsItsContacts) {
    Object& a = box("a", {0.0f, 0.0f}, {.size = glm::vec2(0.3f)}, true);
    Object& b = box("b", {0.2f, 0.0f}, {.size = glm::vec2(0.3f), .isTrigger = true}, false);
    const Handle<Object> hb = b.handle();
    int bHeard = 0;
    // Counted in a local variable because b and its log are gone by the time the result is
    // checked.
    log(b).react = [&bHeard](const Contact&) { ++bHeard; };
    b.destroy();
    engine.frame(step);
    EXPECT_EQ(log(a).contacts.size(), 1u);
    EXPECT_EQ(bHeard, 1);
    EXPECT_FALSE(hb);
    // The object is gone at the end of the frame, but its fixture waits for the next step, which
    // brings the count to 0.
    EXPECT_EQ(physics().staticFixtureCount(), 1u) << "removed before the next step";
    stepPhysics(1);
    EXPECT_EQ(physics().staticFixtureCount(), 0u);
}

TEST_F(PhysicsTest, BodiesOfObjectsThatSurviveALoadKeepColliding) {
    engine.registerScene("Next", [](Scene&) {});
    Object& keeper = box("keeper", {0.0f, 0.0f}, {.size = glm::vec2(0.3f)}, true);
    keeper.markSurviveLoads();
    box("gone", {5.0f, 0.0f}, {.size = glm::vec2(0.3f)}, false);
    ASSERT_TRUE(engine.loadSceneNow("Next"));
    // Checked before any step: the load itself must have dropped the unmarked box while keeping
    // the keeper's body.
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().staticFixtureCount(), 0u);

    Object& wall = tileAt(41, 41);
    wall.transform().setPosition2({0.2f, 0.0f});
    stepPhysics(2);
    EXPECT_EQ(log(keeper).contacts.size(), 1u);
    keeper.getComponent<Body>()->setVelocity({0.0f, 1.0f});
    stepPhysics(10);
    // Ten steps of 0.02 s at speed 1 make 0.2, so the kept body still moves, and the wall at its
    // side does not hold it back.
    EXPECT_NEAR(keeper.transform().position2().y, 0.2f, 1e-3f);
}

} // namespace
} // namespace platform
