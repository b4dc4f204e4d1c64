// The cost of one frame of a full campaign battle on Hard with a given number of enemies alive, their
// sight rays and shots (level 95 with 5, 10, 20 and 40 enemies unless told otherwise:
// `bench_battle --enemies=5,10,20,40 --level=95`). The player's tank keeps its shield and the base
// stays protected, so the battle never ends or pauses while it is measured, and fresh enemies keep
// the count as others die. Each figure stands beside its bare baseline, run in the same process, and
// the run ends with their ratios:
//   BattleFrame      - game update and physics, no drawing;
//   BareBox2D        - a plain Box2D world with the same bodies, fixtures and motion, stepped at
//                      the same 50 steps a second (see BM_BareBox2D for how it keeps that motion);
//   BattleDraw       - drawing that frame offscreen at 1280 x 720, the tile layer from its cache and
//                      the battle's screen over it (naive=1: every visible sprite drawn one by one);
//   BareSdl          - plain SDL drawing the same visible sprites, no engine at all.
// The two frame figures run a fixed number of frames, so every run (and every build) measures the
// same stretch of the same battle. Start-up, peak memory and the headless battle's speed are
// measured against their own baselines by tools/perf/measure.py.

#include "RatioReporter.h"

#include "battle/GameManager.h"
#include "battle/LevelTable.h"
#include "battle/MainHouse.h"
#include "combat/Bot.h"
#include "combat/Player.h"
#include "content/GameScenes.h"

#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int width = 1280, height = 720;
// The drawing figures are taken with this many enemies (or the first count asked for).
constexpr int drawnEnemies = 20;
// Fifty seconds of battle: shots, deaths and spawns come and go many times over.
constexpr int measuredFrames = 3000;
// The bare world's moments of the battle are this many frames apart.
constexpr int momentFrames = 120;
constexpr double frameSeconds = 1.0 / 60.0;

std::filesystem::path assets() {
    if (const char* env = std::getenv("BRICKFORT_ASSETS")) {
        return env;
    }
    return std::filesystem::path(BENCH_BUILD_DIR) / "assets";
}

// Nothing ends the battle while it is measured.
void holdTheBattle() {
    if (Player* player = GameManager::instance ? GameManager::instance->player.get() : nullptr) {
        player->isShieldOn = true;
        player->timeShieldCounter = 1000.0f;
    }
    if (MainHouse* base = MainHouse::instance.get()) {
        base->isExplore = true;
    }
}

/// The level's Hard counts a hundred times over, so the battle never runs out of enemies.
void writeEndlessSupply(const std::filesystem::path& dataDir, int level) {
    std::ifstream in(assets() / "Level" / ("lv1_" + std::to_string(level) + ".json"));
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    nlohmann::json hard = nlohmann::json::array();
    for (const auto& n :
         doc.is_object() ? doc.value("Hard", nlohmann::json::array()) : nlohmann::json::array()) {
        hard.push_back(n.is_number_integer() ? std::max(1, n.get<int>()) * 100 : 100);
    }
    while (hard.size() < 4) {
        hard.push_back(100);
    }
    std::ofstream(LevelTable::overridePath(dataDir, level), std::ios::binary)
        << nlohmann::json{{"Easy", hard}, {"Normal", hard}, {"Hard", hard}}.dump();
}

/// A battle on Hard that keeps `enemies` tanks alive, in a data folder of its own.
class Battle {
public:
    Battle(platform::EngineConfig::Video video, int count, int level)
        : enemies_(count),
          dir_(std::filesystem::temp_directory_path() /
               ("brickfort_bench_battle_" + std::to_string(::getpid()) + "_" + std::to_string(runs_++))) {
        std::filesystem::create_directories(dir_);
        writeEndlessSupply(dir_, level);
        platform::EngineConfig c;
        c.dataDir = dir_;
        c.assetsDir = assets();
        c.video = video;
        c.windowWidth = width;
        c.windowHeight = height;
        c.seed = 1;
        c.echoLog = false;
        engine_ = std::make_unique<platform::Engine>(c);
        content::GameStart start;
        start.level = level;
        start.difficulty = "hard";
        content::registerGameScenes(*engine_, start);
        engine_->loadSceneNow("Boot");
        for (int i = 0; i < 60 * 60 && enemies() < enemies_; ++i) {
            frame();
        }
        for (int i = 0; i < 120; ++i) { // the last tanks have appeared
            frame();
        }
    }
    ~Battle() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    platform::Engine& engine() { return *engine_; }
    void frame() {
        holdTheBattle();
        keepTheCount();
        engine_->stepFrame();
    }
    int enemies() const { return GameManager::instance ? GameManager::instance->number : 0; }

private:
    // The battle's own waves stop at its level's limit (20 at most): the benchmark sends its tanks
    // itself, one a frame while the count is short, as the battle would from a random spawn point.
    void keepTheCount() {
        GameManager* m = GameManager::instance.get();
        if (!m) {
            return;
        }
        m->cancelRepeat("GenBot");
        if (m->number >= enemies_ || m->_listBot.empty()) {
            return;
        }
        m->randomStartPoint();
        const int type = engine_->random().range(0, static_cast<int>(m->_listBot.size()));
        const platform::Template& make = m->_listBot[static_cast<std::size_t>(type)];
        if (!make) {
            return;
        }
        platform::Object& tank = engine_->scene().instantiate(
            make, {glm::vec3(m->startPoint, 0.0f), m->transform().localRotation()});
        if (Bot* bot = tank.getComponent<Bot>()) {
            bot->Respawn();
        }
        ++m->number;
        ++m->numOfBotInMap;
    }

    static inline int runs_ = 0;
    int enemies_;
    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
};

// Out of line so that a profiler can tell the measured frames from the setup's
// (`valgrind --tool=callgrind --toggle-collect='*measuredFrame*'`).
[[gnu::noinline]] void measuredFrame(Battle& battle) {
    battle.frame();
}

void BM_BattleFrame(benchmark::State& state) {
    Battle battle(platform::EngineConfig::Video::None, static_cast<int>(state.range(0)),
                  static_cast<int>(state.range(1)));
    double alive = 0.0;
    for (auto _ : state) {
        measuredFrame(battle);
        alive += battle.enemies();
    }
    state.counters["enemies"] = alive / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(battle.engine().scene().objectCount());
    state.counters["bodies"] = static_cast<double>(battle.engine().scene().physics().bodyCount());
}

/// Every enabled box of the battle, grouped by the body that carries it (none: the static body).
struct BodySnapshot {
    struct Box {
        glm::vec2 centre;
        glm::vec2 size;
        bool trigger;
        std::uint16_t category;
        std::uint16_t mask;
    };
    std::vector<Box> statics;
    std::map<const platform::Body*, std::vector<Box>> moving;
    std::map<const platform::Body*, glm::vec2> velocity;
    std::map<const platform::Body*, glm::vec2> position;
    /// Bodies the game moves by writing their positions (the tanks).
    std::set<const platform::Body*> written;

    /// Tanks move by writing their positions, so their bodies report no velocity: the way they
    /// moved over `next`'s frame becomes their velocity.
    void takeMotionFrom(const BodySnapshot& next) {
        for (auto& [body, v] : velocity) {
            const auto later = next.position.find(body);
            if (v == glm::vec2(0.0f) && later != next.position.end()) {
                v = (later->second - position[body]) / static_cast<float>(frameSeconds);
                written.insert(body);
            }
        }
    }
};

const platform::Body* bodyOf(const platform::Object& o) {
    for (const platform::Object* p = &o; p; p = p->parent()) {
        if (const auto* b = p->getComponent<platform::Body>(); b && b->isActiveAndEnabled()) {
            return b;
        }
    }
    return nullptr;
}

BodySnapshot snapshot(platform::Scene& scene) {
    BodySnapshot s;
    for (platform::Object* o : scene.objects()) {
        for (const platform::BoxCollider* c : o->getComponents<platform::BoxCollider>()) {
            if (!c->isActiveAndEnabled()) {
                continue;
            }
            const glm::vec3 scale = o->transform().localScale();
            const BodySnapshot::Box box{o->transform().position2() + c->offset(),
                                        c->size() * glm::vec2(std::abs(scale.x), std::abs(scale.y)),
                                        c->isTrigger(), c->category(), c->mask()};
            if (const platform::Body* b = bodyOf(*o)) {
                s.moving[b].push_back(box);
                s.velocity[b] = b->velocity();
                s.position[b] = b->object().transform().position2();
            } else {
                s.statics.push_back(box);
            }
        }
    }
    return s;
}

void addBox(b2Body& body, const BodySnapshot::Box& box, glm::vec2 origin) {
    b2PolygonShape shape;
    const glm::vec2 local = box.centre - origin;
    shape.SetAsBox(box.size.x / 2, box.size.y / 2, b2Vec2(local.x, local.y), 0.0f);
    b2FixtureDef f;
    f.shape = &shape;
    f.isSensor = box.trigger;
    f.density = 1.0f;
    f.friction = 0.0f; // as the engine's fixtures
    f.filter.categoryBits = box.category;
    f.filter.maskBits = box.mask;
    body.CreateFixture(&f);
}

bool touchesSolid(b2Body& body) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        const b2Contact& c = *e->contact;
        if (c.IsTouching() && !c.GetFixtureA()->IsSensor() && !c.GetFixtureB()->IsSensor()) {
            return true;
        }
    }
    return false;
}

// The battle's tanks drive and its shots fly until they meet something, while spawns and deaths keep
// the map full. Here every moving body keeps the motion it had in the battle, moved the way the
// battle moves it: shots by their velocity, tanks by a write of their position before each step
// (the step they made that frame, added to where Box2D left them). As the battle's tanks stop short
// of what blocks them, a bare tank stands still from its first touch of another box until the next
// restart. Every half second all of them go back to where the battle had them, so the shots
// keep flying among the tiles instead of off the map and the tanks do not end up parked against
// walls: about as many proxies move and as many contacts begin as in the battle.
/// One snapshot of the battle's bodies as a plain Box2D world, moved as the battle moves them.
class BareWorld {
public:
    explicit BareWorld(BodySnapshot& s) {
        b2BodyDef staticDef;
        b2Body* ground = world_.CreateBody(&staticDef);
        for (const auto& box : s.statics) {
            addBox(*ground, box, {0.0f, 0.0f});
        }
        for (const auto& [body, boxes] : s.moving) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.allowSleep = false;
            const glm::vec2 at = s.position[body];
            const glm::vec2 v = s.velocity[body];
            const bool written = s.written.contains(body);
            def.position.Set(at.x, at.y);
            if (!written) {
                def.linearVelocity.Set(v.x, v.y);
            }
            b2Body* b = world_.CreateBody(&def);
            for (const auto& box : boxes) {
                addBox(*b, box, at);
            }
            const b2Vec2 step = written ? b2Vec2(v.x * 0.02f, v.y * 0.02f) : b2Vec2(0.0f, 0.0f);
            starts_.push_back({b, def.position, def.linearVelocity, step});
        }
    }

    // The battle's frames are 1/60 s and its steps 1/50 s: step as often as the engine does.
    void frame() {
        due_ += frameSeconds;
        while (due_ >= 0.02 - 1e-9) {
            due_ -= 0.02;
            for (Start& start : starts_) {
                if (start.step.x == 0.0f && start.step.y == 0.0f) {
                    continue;
                }
                start.blocked = start.blocked || touchesSolid(*start.body);
                if (!start.blocked) {
                    start.body->SetTransform(start.body->GetPosition() + start.step, 0.0f);
                }
            }
            world_.Step(0.02f, 8, 3);
            if (++steps_ % stepsPerRestart == 0) {
                restart();
            }
        }
    }

private:
    static constexpr int stepsPerRestart = 25;
    struct Start {
        b2Body* body;
        b2Vec2 position;
        b2Vec2 velocity; ///< shots
        b2Vec2 step;     ///< tanks: their move per physics step
        bool blocked = false;
    };
    void restart() {
        for (Start& start : starts_) {
            start.body->SetTransform(start.position, 0.0f);
            start.body->SetLinearVelocity(start.velocity);
            start.blocked = false;
        }
    }

    b2World world_{b2Vec2(0.0f, 0.0f)};
    std::vector<Start> starts_;
    double due_ = 0.0;
    int steps_ = 0;
};

// Out of line as `measuredFrame` is (`--toggle-collect='*measuredBareFrame*'`).
[[gnu::noinline]] void measuredBareFrame(BareWorld& world) {
    world.frame();
}

// The battle's tanks drive and its shots fly until they meet something, while spawns and deaths keep
// the map full. Here every moving body keeps the motion it had in the battle, moved the way the
// battle moves it: shots by their velocity, tanks by a write of their position before each step
// (the step they made that frame, added to where Box2D left them). As the battle's tanks stop short
// of what blocks them, a bare tank stands still from its first touch of another box until the next
// restart. Every half second all of them go back to where the battle had them, so the shots keep
// flying among the tiles instead of off the map and the tanks do not end up parked against walls:
// about as many proxies move and as many contacts begin as in the battle. One moment of a battle is
// a chance draw of where its tanks and shots are (six moments a second apart swung the figure by a
// fifth between two builds whose battles took other turns), so the run takes its moments across the
// same stretch of battle BM_BattleFrame measures, one every two seconds, and spends an equal share of
// its frames in each.
void BM_BareBox2D(benchmark::State& state) {
    constexpr int moments = measuredFrames / momentFrames;
    std::vector<std::unique_ptr<BareWorld>> worlds;
    std::size_t bodies = 0, fixtures = 0;
    {
        Battle battle(platform::EngineConfig::Video::None, static_cast<int>(state.range(0)),
                      static_cast<int>(state.range(1)));
        for (int m = 0; m < moments; ++m) {
            BodySnapshot s = snapshot(battle.engine().scene());
            battle.frame();
            s.takeMotionFrom(snapshot(battle.engine().scene()));
            bodies += s.moving.size();
            fixtures += s.statics.size();
            worlds.push_back(std::make_unique<BareWorld>(s));
            for (int i = 0; i < momentFrames - 1; ++i) {
                battle.frame();
            }
        }
    }
    const std::int64_t share = std::max<std::int64_t>(1, state.max_iterations / moments);
    std::int64_t frame = 0;
    for (auto _ : state) {
        measuredBareFrame(
            *worlds[static_cast<std::size_t>(std::min<std::int64_t>(moments - 1, frame++ / share))]);
    }
    state.counters["bodies"] = static_cast<double>(bodies) / moments;
    state.counters["fixtures"] = static_cast<double>(fixtures) / moments;
}

void BM_BattleDraw(benchmark::State& state) {
    Battle battle(platform::EngineConfig::Video::Offscreen, static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
    platform::Renderer* renderer = battle.engine().renderer();
    if (!renderer || !renderer->ok()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    renderer->setStaticCache(state.range(0) == 0);
    platform::Scene& scene = battle.engine().scene();
    renderer->draw(scene);
    for (auto _ : state) {
        renderer->draw(scene);
    }
    state.counters["sprites"] = renderer->stats().sprites;
    state.counters["chunks"] = renderer->stats().chunks;
    state.counters["blends"] = renderer->stats().directBlends;
    state.counters["merged"] = renderer->stats().mergedChunks;
}

/// One visible sprite of the battle, as a plain SDL copy.
struct Copy {
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
};

std::vector<Copy> visibleCopies(platform::Scene& scene, const platform::SpriteSheet& sheet) {
    std::vector<platform::SpriteRenderer*> sprites = scene.findObjectsOfType<platform::SpriteRenderer>();
    std::stable_sort(sprites.begin(), sprites.end(), [](const auto* a, const auto* b) {
        return a->sortingLayer() != b->sortingLayer() ? a->sortingLayer() < b->sortingLayer()
                                                      : a->order() < b->order();
    });
    const platform::Camera* camera = platform::Camera::main(scene);
    std::vector<Copy> out;
    if (!camera) {
        return out;
    }
    const float ppu = static_cast<float>(height) / (2.0f * camera->orthographicSize());
    for (const platform::SpriteRenderer* r : sprites) {
        const platform::Sprite* sprite = r->visible() ? sheet.find(r->sprite()) : nullptr;
        if (!sprite) {
            continue;
        }
        const glm::vec2 at = camera->worldToScreen(r->transform().position());
        const glm::vec2 size = sprite->worldSize * ppu;
        const SDL_FRect dst{at.x - size.x / 2, static_cast<float>(height) - at.y - size.y / 2, size.x,
                            size.y};
        if (dst.x + dst.w < 0 || dst.y + dst.h < 0 || dst.x > width || dst.y > height) {
            continue;
        }
        const glm::vec2 up = glm::vec2(r->transform().up());
        out.push_back({{sprite->position.x, sprite->position.y, sprite->size.x, sprite->size.y},
                       dst,
                       std::atan2(up.x, up.y) * 180.0 / M_PI});
    }
    return out;
}

void BM_BareSdl(benchmark::State& state) {
    std::vector<Copy> copies;
    {
        Battle battle(platform::EngineConfig::Video::None, static_cast<int>(state.range(0)),
                      static_cast<int>(state.range(1)));
        copies = visibleCopies(battle.engine().scene(), battle.engine().sprites());
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* atlas = r ? IMG_LoadTexture(r, (assets() / "atlas/atlas.png").string().c_str()) : nullptr;
    if (!atlas) {
        state.SkipWithError("no offscreen renderer or atlas");
        return;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies) {
            if (c.angle == 0.0) {
                SDL_RenderCopyF(r, atlas, &c.src, &c.dst);
            } else {
                SDL_RenderCopyExF(r, atlas, &c.src, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r);
    }
    state.counters["sprites"] = static_cast<double>(copies.size());
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

/// Numbers from "--name=a,b,c" (removed from argv), or the fallback.
std::vector<int> takeList(std::vector<char*>& args, const std::string& name, std::vector<int> fallback) {
    const std::string prefix = "--" + name + "=";
    for (auto it = args.begin(); it != args.end(); ++it) {
        const std::string arg = *it;
        if (arg.rfind(prefix, 0) != 0) {
            continue;
        }
        args.erase(it);
        std::vector<int> out;
        std::stringstream list(arg.substr(prefix.size()));
        for (std::string item; std::getline(list, item, ',');) {
            const int n = std::atoi(item.c_str());
            if (n > 0) {
                out.push_back(n);
            }
        }
        return out.empty() ? fallback : out;
    }
    return fallback;
}

std::string frameName(const char* name, int enemies, int level) {
    return std::string(name) + "/enemies:" + std::to_string(enemies) + "/level:" + std::to_string(level) +
           "/iterations:" + std::to_string(measuredFrames);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = bench::withRepetitions(argc, argv);
    const std::vector<int> counts = takeList(args, "enemies", {5, 10, 20, 40});
    const int level = std::clamp(takeList(args, "level", {95}).front(), 1, 95);
    bench::RatioReporter reporter;
    for (const int n : counts) {
        benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame)
            ->ArgNames({"enemies", "level"})
            ->Args({n, level})
            ->Iterations(measuredFrames)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BareBox2D", BM_BareBox2D)
            ->ArgNames({"enemies", "level"})
            ->Args({n, level})
            ->Iterations(measuredFrames)
            ->Unit(benchmark::kMicrosecond);
        reporter.addRatio({"update + physics / bare Box2D, " + std::to_string(n) + " enemies, level " +
                               std::to_string(level),
                           frameName("BM_BattleFrame", n, level), frameName("BM_BareBox2D", n, level),
                           n == drawnEnemies ? 1.3 : 0.0});
    }
    const int drawn =
        std::find(counts.begin(), counts.end(), drawnEnemies) != counts.end() ? drawnEnemies : counts.front();
    benchmark::RegisterBenchmark("BM_BattleDraw", BM_BattleDraw)
        ->ArgNames({"naive", "enemies", "level"})
        ->Args({0, drawn, level})
        ->Args({1, drawn, level})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareSdl", BM_BareSdl)
        ->ArgNames({"enemies", "level"})
        ->Args({drawn, level})
        ->Unit(benchmark::kMicrosecond);
    const std::string where = "/enemies:" + std::to_string(drawn) + "/level:" + std::to_string(level);
    reporter.addRatio({"drawing with the screen / naive SDL draw of the sprites",
                       "BM_BattleDraw/naive:0" + where, "BM_BareSdl" + where, 0.5});
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
