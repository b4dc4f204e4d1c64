// Drawing cost of a battle view: an 82 x 82 map of tile sprites and 20 moving tanks, offscreen at
// 1280 x 720 through a follow camera of half-height 3.5, drawn three ways in the same run:
//   Cached - the engine as the game runs it: tiles from cached chunk pictures;
//   Naive  - the engine drawing every visible sprite, tiles included, every frame;
//   BareSdl - plain SDL calls drawing the same visible sprites, no engine at all.
// The map is either full (every cell a tile) or the real map 95 (about 2500 tiles).
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Times how long one frame of a moving battle view takes to draw. Each benchmark builds its own
// World, an engine scene holding the tiles, the tanks and a camera, and prepares its drawing
// before the timed loop. Every iteration then calls World::move, which advances the tanks and the
// camera by one fixed step, and draws the result through the engine's renderer or through direct
// SDL calls. Poses depend only on a frame counter, so all variants follow the same path. The
// engine itself is never stepped here, so no game update enters the figures.
constexpr int mapSize = 82;
// World units per map cell. The view is 7 units high and about 12.4 wide, so some 29 rows and 52
// columns of the 82 are on screen at once.
constexpr float tile = 0.24f;
constexpr int tankCount = 20;
constexpr float cameraHalfHeight = 3.5f;
constexpr int width = 1280, height = 720;
// Sorting layers, lowest drawn first: forest lies over the tanks. BM_BareSdl keeps this order by
// hand.
enum Layer { ground = 0, walls = 1, tanks = 4, forest = 7 };

// The environment variable wins whenever it is set. Otherwise the folder is found from the running
// program through Linux's /proc: /b/bench/drawing gives /b/assets.
std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("BRICKFORT_ASSETS")) {
        return env;
    }
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

// The map is centred on the origin with y pointing up, while rows count downwards from the top:
// cell (0, 0) lands at (-9.72, 9.72) and cell (81, 81) at (9.72, -9.72). The 41 is half of mapSize
// and must change with it.
glm::vec2 tileCentre(int col, int row) {
    return {(static_cast<float>(col) - 41 + 0.5f) * tile, (41 - static_cast<float>(row) - 0.5f) * tile};
}

struct Tile {
    glm::vec2 at;
    const char* sprite;
    int layer;
};

/// gid 1 brick, 2 rock, 3 water, 4 forest, 5 frame; the full map fills every cell.
std::vector<Tile> mapTiles(bool real) {
    // Indexed by gid - 1, so the order must follow the gids. The positions stay empty here and are
    // filled in on each copy.
    static const Tile kinds[] = {{{}, "brick", walls},
                                 {{}, "rock", walls},
                                 {{}, "water_0", ground},
                                 {{}, "forest", forest},
                                 {{}, "frame", walls}};
    // Gid 0 is an empty cell and produces no tile.
    std::vector<int> gids(mapSize * mapSize, 0);
    if (real) {
        std::ifstream in(assetsDir() / "maps/map_95.tmj");
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        for (const auto& layer : doc.value("layers", nlohmann::json::array())) {
            if (layer.value("name", "") == "tiles") {
                // Replaces the whole grid. The loop below indexes it as row * mapSize + col
                // without a check, so the layer must hold 82 x 82 cells, row by row.
                gids = layer["data"].get<std::vector<int>>();
            }
        }
    } else {
        // The fixed seed gives the same full map in every run, which keeps the figures comparable.
        std::mt19937 random(7);
        for (int& g : gids) {
            g = 1 + static_cast<int>(random() % 4);
        }
    }
    std::vector<Tile> out;
    for (int row = 0; row < mapSize; ++row) {
        for (int col = 0; col < mapSize; ++col) {
            const bool frame = row == 0 || col == 0 || row == mapSize - 1 || col == mapSize - 1;
            // Edge cells become frame whatever the grid says. For the others the mask drops the
            // top three bits, where the Tiled format keeps flip flags, so a flipped tile still
            // matches its plain gid.
            const int gid = frame ? 5 : gids[static_cast<std::size_t>(row * mapSize + col)] & 0x1fffffff;
            if (gid >= 1 && gid <= 5) {
                Tile t = kinds[gid - 1];
                t.at = tileCentre(col, row);
                out.push_back(t);
            }
        }
    }
    return out;
}

// One rotation for each side of the loop, in the order tankPose drives them: up, right, down,
// left.
const glm::vec3 headings[] = {{0, 0, 0}, {0, 0, -90}, {180, 0, 0}, {180, 0, 90}};

/// Tank i drives a square loop around the map centre; its heading follows the side it is on.
struct TankPose {
    glm::vec2 at;
    int heading;
};
// The distance driven, s, wraps at the loop's perimeter, so leg stays within 0 to 3 and t runs
// from -h to h along that side. For tank 0 at frame 75, side is 2 and s is 3, which gives leg 1
// and t = 0: the middle of the top side, (0, 1). Higher tanks drive larger loops, up to 8.65 units
// a side for tank 19, still inside the map.
TankPose tankPose(int i, int frame) {
    const float side = 2.0f + 0.35f * static_cast<float>(i);
    const float s = std::fmod(static_cast<float>(frame) * 0.04f + static_cast<float>(i), side * 4);
    const int leg = static_cast<int>(s / side);
    const float t = s - static_cast<float>(leg) * side - side * 0.5f;
    const float h = side * 0.5f;
    const glm::vec2 legs[] = {{-h, t}, {t, h}, {h, -t}, {-t, -h}};
    const int heading[] = {0, 1, 2, 3};
    return {legs[leg], heading[leg]};
}

platform::EngineConfig config(platform::EngineConfig::Video video) {
    platform::EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "brickfort-bench-drawing";
    std::filesystem::create_directories(c.dataDir);
    c.assetsDir = assetsDir();
    c.video = video;
    c.windowWidth = width;
    c.windowHeight = height;
    c.echoLog = false;
    return c;
}

// The engine's scene holds the objects; the pointers kept here stay usable because nothing in this
// class destroys a tile, a tank or the camera.
class World {
public:
    World(bool realMap, platform::EngineConfig::Video video) : engine_(config(video)) {
        platform::Scene& scene = engine_.scene();
        platform::Object& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<platform::Camera>(cameraHalfHeight);
        camera_ = &cam;
        for (const Tile& t : mapTiles(realMap)) {
            platform::Object& o = scene.createObject("tile");
            o.transform().setPosition({t.at, 0});
            auto& s = o.addComponent<platform::SpriteRenderer>();
            // Marks the tile for the renderer's static cache. The tanks are not marked, since they
            // move every frame.
            s.setStatic(true);
            s.setSprite(t.sprite);
            s.setSortingLayer(t.layer);
            tiles_.push_back(&s);
        }
        for (int i = 0; i < tankCount; ++i) {
            platform::Object& o = scene.createObject("tank");
            o.addComponent<platform::SpriteRenderer>(i == 0 ? "player_m1_l1_0" : "bot1_0")
                .setSortingLayer(tanks);
            tanks_.push_back(&o);
        }
        // Puts the tanks and the camera in place before the first draw, so the timed loops begin
        // at frame 2.
        move();
    }

    void move() {
        ++frame_;
        for (int i = 0; i < tankCount; ++i) {
            const TankPose p = tankPose(i, frame_);
            tanks_[static_cast<std::size_t>(i)]->transform().setPosition({p.at, 0});
            tanks_[static_cast<std::size_t>(i)]->transform().setLocalRotation(headings[p.heading]);
        }
        // The camera follows tank 0, so this has to come after the tanks have moved.
        camera_->transform().setPosition({tanks_[0]->transform().position2(), -10});
    }

    platform::Engine& engine() { return engine_; }
    // Only for a World made with offscreen video, and after the caller has checked that the engine
    // has a renderer.
    platform::Renderer& renderer() { return *engine_.renderer(); }
    const std::vector<platform::SpriteRenderer*>& tiles() const { return tiles_; }
    const std::vector<platform::Object*>& tankObjects() const { return tanks_; }
    glm::vec2 cameraAt() const { return camera_->transform().position2(); }

private:
    platform::Engine engine_;
    platform::Object* camera_ = nullptr;
    std::vector<platform::SpriteRenderer*> tiles_;
    std::vector<platform::Object*> tanks_;
    int frame_ = 0;
};

void report(benchmark::State& state, World& w) {
    const platform::DrawStats& s = w.renderer().stats();
    state.counters["sprites"] = s.sprites;
    state.counters["chunks"] = s.chunks;
}

// Moving the tanks is timed along with the drawing, as it is in the other benchmarks, so the
// figures compare like with like.
void BM_Draw(benchmark::State& state) {
    World w(state.range(1) != 0, platform::EngineConfig::Video::Offscreen);
    if (!w.engine().renderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    w.renderer().setStaticCache(state.range(0) == 0);
    w.renderer().draw(w.engine().scene()); // the first frame draws the visible chunks
    for (auto _ : state) {
        w.move();
        w.renderer().draw(w.engine().scene());
    }
    report(state, w);
}

/// A wall breaks (or comes back) in view every frame: the cached layer is patched each time.
void BM_DrawBreakingWalls(benchmark::State& state) {
    World w(state.range(0) != 0, platform::EngineConfig::Video::Offscreen);
    if (!w.engine().renderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    // Carries on from frame to frame, so each frame takes the next wall in the list. Once it wraps
    // round, hidden walls are shown again.
    std::size_t next = 0;
    w.renderer().draw(w.engine().scene());
    for (auto _ : state) {
        w.move();
        const glm::vec2 view = w.cameraAt();
        // At most one pass over the tiles: if no wall is near the camera, the frame is drawn
        // unchanged.
        for (std::size_t n = 0; n < w.tiles().size(); ++n, ++next) {
            platform::SpriteRenderer* t = w.tiles()[next % w.tiles().size()];
            // 3 units is less than the camera's half-height of 3.5, so the whole tile is in view
            // and its change has to be drawn.
            if (t->sortingLayer() == walls && glm::length(t->transform().position2() - view) < 3.0f) {
                t->setVisible(!t->visible());
                // The break skips the loop's own increment. Without this line the next frame would
                // find the same wall and merely toggle it back.
                ++next;
                break;
            }
        }
        w.renderer().draw(w.engine().scene());
    }
    report(state, w);
    state.counters["patches"] = w.renderer().stats().chunkPatches;
}

/// The same sprites with plain SDL: one copy per visible tile, one turned copy per tank.
void BM_BareSdl(benchmark::State& state) {
    // This world opens no video of its own; it supplies only the sprites and their positions.
    World w(state.range(0) != 0, platform::EngineConfig::Video::None);
    // The hints must come first: SDL reads the driver when video starts and the scale quality when
    // a texture is created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    // Each step yields null if the one before it failed, so checking the atlas covers all three.
    SDL_Texture* atlas = r ? IMG_LoadTexture(r, (assetsDir() / "atlas/atlas.png").string().c_str()) : nullptr;
    if (!atlas) {
        state.SkipWithError("no offscreen renderer or atlas");
        return;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const platform::SpriteSheet& sheet = w.engine().sprites();
    // Pixels per world unit, 720 / 7 or about 102.9, matching the engine camera's half-height.
    const float ppu = static_cast<float>(height) / (2 * cameraHalfHeight);
    auto rectOf = [&](const platform::Sprite& s) {
        return SDL_Rect{s.position.x, s.position.y, s.size.x, s.size.y};
    };
    struct Sheet {
        SDL_Rect src;
        glm::vec2 at;
        int layer;
    };
    // Source rectangles are looked up before timing starts, so the loop pays for no sprite
    // searches.
    std::vector<Sheet> tiles;
    for (const platform::SpriteRenderer* t : w.tiles()) {
        tiles.push_back({rectOf(*sheet.find(t->sprite())), t->transform().position2(), t->sortingLayer()});
    }
    const SDL_Rect tankSrc = rectOf(*sheet.find("bot1_0"));
    std::vector<const Sheet*> visible;
    for (auto _ : state) {
        w.move();
        const glm::vec2 cam = w.cameraAt();
        // Half the view plus one tile, about 6.46 by 3.74 units, so tiles cut by the screen's edge
        // are still drawn.
        const glm::vec2 half{static_cast<float>(width) / ppu / 2 + tile, cameraHalfHeight + tile};
        // Turns a world centre into a top-left pixel corner, flipping y because SDL counts it
        // downwards. A tile right at the camera, 24.7 pixels wide, starts at x = 640 - 12.3 =
        // 627.7.
        auto screen = [&](glm::vec2 p, glm::vec2 size) {
            return SDL_FRect{(p.x - cam.x) * ppu + width / 2.0f - size.x / 2,
                             height / 2.0f - (p.y - cam.y) * ppu - size.y / 2, size.x, size.y};
        };
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        visible.clear();
        for (const Sheet& t : tiles) {
            if (std::abs(t.at.x - cam.x) < half.x && std::abs(t.at.y - cam.y) < half.y) {
                visible.push_back(&t);
            }
        }
        // The visible list is in map order, so each layer takes its own pass: ground and walls
        // here, forest after the tanks.
        for (int layer : {ground, walls}) {
            for (const Sheet* t : visible) {
                if (t->layer == layer) {
                    // Sixteen atlas pixels span one tile, so a 16-pixel sprite is drawn 16 * 102.9
                    // * 0.24 / 16 = 24.7 pixels wide.
                    const SDL_FRect d = screen(t->at, glm::vec2(t->src.w, t->src.h) * ppu * tile / 16.0f);
                    SDL_RenderCopyF(r, atlas, &t->src, &d);
                }
            }
        }
        for (const platform::Object* tank : w.tankObjects()) {
            const glm::vec2 up = glm::vec2(tank->transform().up());
            // Clockwise degrees from straight up, as SDL expects: up (0, 1) gives 0 and right (1,
            // 0) gives 90.
            const double angle = std::atan2(up.x, up.y) * 180.0 / M_PI;
            const SDL_FRect d =
                screen(tank->transform().position2(), glm::vec2(tankSrc.w, tankSrc.h) * ppu * tile / 16.0f);
            SDL_RenderCopyExF(r, atlas, &tankSrc, &d, angle, nullptr, SDL_FLIP_NONE);
        }
        for (const Sheet* t : visible) {
            if (t->layer == forest) {
                const SDL_FRect d = screen(t->at, glm::vec2(t->src.w, t->src.h) * ppu * tile / 16.0f);
                SDL_RenderCopyF(r, atlas, &t->src, &d);
            }
        }
        SDL_RenderPresent(r);
    }
    // Tiles of the last frame plus every tank, as the tanks are drawn without a visibility test.
    state.counters["sprites"] = static_cast<double>(visible.size() + tankCount);
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

// Args: {cached 0 / naive 1, full map 0 / map 95 1}
BENCHMARK(BM_Draw)
    ->ArgNames({"naive", "map95"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
// Argument 0 is the full map and 1 is map 95, here and in the next line.
BENCHMARK(BM_DrawBreakingWalls)->ArgNames({"map95"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdl)->ArgNames({"map95"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
