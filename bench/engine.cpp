// The engine's own cost per frame, and the physics step of a full map against a bare Box2D world
// holding the same bodies. Run both physics benchmarks in one run and compare their times.
#include "platform/Engine.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// Times two pairs of workloads and one build-and-unload cycle. The spinner pair does the same
// arithmetic for 100 objects, once through components and once over plain vectors. The physics
// pair takes its tiles and box positions from layout() and its velocities from driveVelocity(), so
// both worlds get the same geometry and driving pattern, and a gap in their times comes from what
// surrounds the Box2D step. Engine benchmarks declare the scratch folder before the engine, so the
// folder is removed only after the engine is gone.
constexpr float tile = 0.24f;
constexpr int mapSize = 82;
constexpr float step = 0.02f;
constexpr int boxCount = 25;
constexpr float boxSize = 0.42f;
constexpr float boxSpeed = 1.5f;
constexpr int stepsPerTurn = 50;

/// A scratch data folder for the engine's preferences, removed afterwards.
class ScratchDir {
public:
    // The random suffix keeps runs going on at the same time out of each other's preferences.
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("brickfort-bench-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code error;
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

platform::EngineConfig headless(const ScratchDir& dir) {
    platform::EngineConfig c;
    c.dataDir = dir.path();
    c.assetsDir = dir.path();
    c.video = platform::EngineConfig::Video::None;
    c.echoLog = false;
    return c;
}

glm::vec2 tileCentre(int col, int row) {
    return {(static_cast<float>(col) - 41.0f + 0.5f) * tile, (41.0f - static_cast<float>(row) - 0.5f) * tile};
}

/// The map both worlds share: the frame ring, a 50% fill, and a clear 5 x 5 patch around each box.
struct MapLayout {
    std::vector<glm::vec2> tiles;
    std::array<glm::vec2, boxCount> boxes{};

    MapLayout() {
        std::array<std::array<bool, mapSize>, mapSize> filled{};
        // The constant seed gives the same map in every run, so times from separate runs stay
        // comparable.
        std::mt19937 random(7);
        for (int row = 0; row < mapSize; ++row) {
            for (int col = 0; col < mapSize; ++col) {
                const bool frame = row == 0 || col == 0 || row == mapSize - 1 || col == mapSize - 1;
                // Frame cells short-circuit and draw no random number, so changing the frame test
                // also shifts the fill of the cells after it.
                filled[row][col] = frame || (random() & 1u) != 0;
            }
        }
        for (int i = 0; i < boxCount; ++i) {
            // Boxes stand on a 5 x 5 grid, 16 cells apart: box 7 gets column 8 + 16 * 2 = 40 and
            // row 8 + 16 * 1 = 24. Patches span cells 6 to 74 at most, so they stay inside the
            // array and leave the frame whole.
            const int col = 8 + 16 * (i % 5);
            const int row = 8 + 16 * (i / 5);
            for (int r = row - 2; r <= row + 2; ++r) {
                for (int c = col - 2; c <= col + 2; ++c) {
                    filled[r][c] = false;
                }
            }
            boxes[i] = tileCentre(col, row);
        }
        // Tiles are collected only after the patches are cleared, or boxes would start inside
        // bricks. Expect about 324 frame tiles plus half of the other 5775 cells, roughly 2900.
        for (int row = 0; row < mapSize; ++row) {
            for (int col = 0; col < mapSize; ++col) {
                if (filled[row][col]) {
                    tiles.push_back(tileCentre(col, row));
                }
            }
        }
    }
};

const MapLayout& layout() {
    // Built once on the first call, which falls in a benchmark's set-up and not in its timed loop.
    static const MapLayout map;
    return map;
}

/// The velocity box `index` drives at on physics step `n`: a quarter turn every second.
glm::vec2 driveVelocity(int index, long n) {
    static constexpr std::array<glm::vec2, 4> headings{glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0, -1),
                                                       glm::vec2(-1, 0)};
    // Box 3 at step 120 uses heading (120 / 50 + 3) % 4 = 1, so it drives at (1.5, 0). Both
    // arguments must be non-negative, as a negative remainder would turn into a huge index.
    return headings[static_cast<std::size_t>((n / stepsPerTurn + index) % 4)] * boxSpeed;
}

// Sets the velocity anew on each physics step, so a box stopped by a brick keeps pushing. The
// object must already hold a Body, because the lookup is used without a null check.
class Driver final : public platform::Component {
public:
    explicit Driver(int index) : index_(index) {}
    void onPhysicsStep() override {
        object().getComponent<platform::Body>()->setVelocity(driveVelocity(index_, n_++));
    }

private:
    int index_;
    long n_ = 0;
};

/// A little work per frame, as a typical behaviour does.
class Spinner final : public platform::Component {
public:
    void onFrame() override {
        angle_ += 90.0f * time().deltaTime();
        // Only the rotation handed over is wrapped to a full turn; the running angle keeps
        // growing.
        transform().setLocalRotation({0.0f, 0.0f, std::fmod(angle_, 360.0f)});
    }

private:
    float angle_ = 0.0f;
};

void BM_EngineFrame100Objects(benchmark::State& state) {
    ScratchDir dir;
    platform::Engine engine(headless(dir));
    for (int i = 0; i < 100; ++i) {
        platform::Object& o = engine.scene().createObject("spinner");
        o.transform().setPosition2({static_cast<float>(i % 10), static_cast<float>(i / 10)});
        o.addComponent<Spinner>();
    }
    // Two frames run untimed, so first-frame work stays out of the measurement.
    engine.stepFrames(2);
    for (auto _ : state) {
        engine.stepFrame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EngineFrame100Objects);

/// The same work without the engine: what the frame above costs beyond the behaviours themselves.
void BM_BareLoop100Objects(benchmark::State& state) {
    std::vector<float> angles(100, 0.0f);
    std::vector<glm::vec3> rotations(100);
    for (auto _ : state) {
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // 90 degrees a second at 60 frames a second is 1.5 degrees per pass, standing in for
            // the frame time the spinner reads.
            angles[i] += 90.0f / 60.0f;
            rotations[i] = glm::vec3(0.0f, 0.0f, std::fmod(angles[i], 360.0f));
        }
        // Without these two barriers the compiler could drop the stores, as nothing reads the
        // rotations.
        benchmark::DoNotOptimize(rotations.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BareLoop100Objects);

void BM_PhysicsStepEngine(benchmark::State& state) {
    ScratchDir dir;
    platform::Engine engine(headless(dir));
    platform::Scene& scene = engine.scene();
    for (glm::vec2 at : layout().tiles) {
        platform::Object& o = scene.createObject("brick");
        o.transform().setPosition2(at);
        o.addComponent<platform::BoxCollider>(platform::BoxColliderDef{.size = glm::vec2(tile)});
    }
    for (int i = 0; i < boxCount; ++i) {
        platform::Object& o = scene.createObject("box");
        o.transform().setPosition2(layout().boxes[static_cast<std::size_t>(i)]);
        o.addComponent<platform::Body>();
        o.addComponent<platform::BoxCollider>(platform::BoxColliderDef{.size = glm::vec2(boxSize)});
        o.addComponent<Driver>(i);
    }
    // One untimed frame takes the cost of the first step over the freshly added colliders.
    engine.frame(step);
    double box2d = 0.0;
    for (auto _ : state) {
        engine.frame(step);
        box2d += scene.physics().lastWorldStepSeconds();
    }
    state.counters["tiles"] = static_cast<double>(scene.physics().staticFixtureCount());
    // Box2D's own share of the frame, as its profile measures it.
    state.counters["box2dStep"] = benchmark::Counter(box2d, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepEngine)->Unit(benchmark::kMicrosecond);

/// Building a map of 82 x 82 tile colliders and tearing it down with a scene load; the tear-down
/// must not walk the static body's fixture list once per tile.
void BM_BuildAndUnloadFullMap(benchmark::State& state) {
    ScratchDir dir;
    platform::Engine engine(headless(dir));
    engine.registerScene("Empty", [](platform::Scene&) {});
    for (auto _ : state) {
        // Fetched again in each pass, because the scene load at the end of the previous pass
        // replaced the scene.
        platform::Scene& scene = engine.scene();
        for (int row = 0; row < mapSize; ++row) {
            for (int col = 0; col < mapSize; ++col) {
                platform::Object& o = scene.createObject("brick");
                o.transform().setPosition2(tileCentre(col, row));
                o.addComponent<platform::BoxCollider>(platform::BoxColliderDef{.size = glm::vec2(tile)});
            }
        }
        engine.frame(step);
        engine.loadSceneNow("Empty");
    }
    state.SetItemsProcessed(state.iterations() * mapSize * mapSize);
}
BENCHMARK(BM_BuildAndUnloadFullMap)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (glm::vec2 at : layout().tiles) {
        b2PolygonShape shape;
        // SetAsBox takes half extents, and the offset places each tile on the one static body at
        // the origin. CreateFixture clones the shape, so the local may go out of scope.
        shape.SetAsBox(tile / 2.0f, tile / 2.0f, b2Vec2(at.x, at.y), 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 0.0f;
        ground->CreateFixture(&fixture);
    }
    std::vector<b2Body*> boxes;
    for (int i = 0; i < boxCount; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        // A sleeping box would drop out of the solver and make the step look cheaper.
        def.allowSleep = false;
        def.position = b2Vec2(layout().boxes[static_cast<std::size_t>(i)].x,
                              layout().boxes[static_cast<std::size_t>(i)].y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(boxSize / 2.0f, boxSize / 2.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        body->CreateFixture(&fixture);
        boxes.push_back(body);
    }
    std::vector<b2Vec2> positions(boxes.size());
    long n = 0;
    double box2d = 0.0;
    // The first step finds the contacts of all new fixtures, so it is taken before timing starts.
    world.Step(step, 8, 3);
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const glm::vec2 v = driveVelocity(static_cast<int>(i), n);
            boxes[i]->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
        ++n;
        world.Step(step, 8, 3);
        // The Box2D profile is in milliseconds; the factor turns it into seconds, the unit the
        // engine benchmark's counter uses.
        box2d += world.GetProfile().step * 1e-3;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            positions[i] = boxes[i]->GetPosition();
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["box2dStep"] = benchmark::Counter(box2d, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepBareBox2D)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
