// The memory baseline: a bare process with SDL drawing the game's atlas in a window of the game's
// size, and a Box2D world holding a level map's tiles as fixtures of one static body, stepped for as
// many frames as the game is run. Peak memory is read by the caller.
#include <SDL.h>
#include <SDL_image.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
constexpr float tile = 0.24f;
constexpr int mapSize = 82;

int fail(const char* what) {
    std::fprintf(stderr, "perf_bare_battle: %s: %s\n", what, SDL_GetError());
    return 1;
}

/// Brick, rock, water and frame cells (forest has no collider), as the game's tiles.
int addTiles(b2Body& ground, const std::string& mapFile) {
    std::ifstream in(mapFile);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    int count = 0;
    for (const auto& layer :
         doc.is_object() ? doc.value("layers", nlohmann::json::array()) : nlohmann::json()) {
        if (layer.value("name", "") != "tiles") {
            continue;
        }
        const auto data = layer.value("data", std::vector<int>());
        for (int i = 0; i < static_cast<int>(data.size()); ++i) {
            const int gid = data[static_cast<std::size_t>(i)] & 0x1fffffff;
            if (gid == 0 || gid == 4) {
                continue;
            }
            const int col = i % mapSize, row = i / mapSize;
            b2PolygonShape box;
            box.SetAsBox(tile / 2, tile / 2,
                         b2Vec2((static_cast<float>(col) - 41 + 0.5f) * tile,
                                (41 - static_cast<float>(row) - 0.5f) * tile),
                         0.0f);
            ground.CreateFixture(&box, 0.0f);
            ++count;
        }
    }
    return count;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: perf_bare_battle ATLAS.png MAP.tmj [frames] [--offscreen]\n");
        return 2;
    }
    const int frames = argc > 3 ? std::atoi(argv[3]) : 600;
    const bool offscreen = argc > 4 && std::string(argv[4]) == "--offscreen";
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail("video");
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
               : nullptr;
    if (window && !renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        return fail("renderer");
    }
    SDL_Texture* atlas = IMG_LoadTexture(renderer, argv[1]);
    if (!atlas) {
        return fail("atlas");
    }
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    const int tiles = addTiles(*ground, argv[2]);
    for (int i = 0; i < frames; ++i) {
        world.Step(1.0f / 60.0f, 8, 3);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, atlas, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    std::printf("%d tiles\n", tiles);
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
