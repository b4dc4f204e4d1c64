// Flat colour drawn from the white texel must be the very pixels SDL's untextured fill draws, on
// the GPU renderers that use it (Mesa's software GL here, made through the offscreen driver).
#include "platform/detail/FlatFill.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int side = 64;

// Mesa's GL driver leaves what it allocated at start behind when it is unloaded: the leak check
// looks away while it is loaded (memory errors are still caught).
void driverAllocations(bool checked) {
#if defined(__SANITIZE_ADDRESS__)
    checked ? __lsan_enable() : __lsan_disable();
#else
    (void)checked;
#endif
}

struct Gpu {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Gpu() {
        driverAllocations(false);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("flat", 0, 0, side, side, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    ~Gpu() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        driverAllocations(true);
    }
};

// A background of every shade, then flat rectangles (opaque, replaced and blended, one reaching
// off the picture) and a turned blended quad; the picture read back.
std::vector<std::uint32_t> paint(SDL_Renderer* renderer, const platform::detail::FlatFill& flat) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int y = 0; y < side; ++y) {
        const auto v = static_cast<Uint8>(y * 4);
        SDL_SetRenderDrawColor(renderer, v, static_cast<Uint8>(255 - v), static_cast<Uint8>(v / 2), 255);
        SDL_RenderDrawLine(renderer, 0, y, side - 1, y);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    flat.rect({3, 5, 20, 11}, {200, 30, 90, 255}, SDL_BLENDMODE_NONE);
    flat.rect({30, 2, 17, 40}, {10, 220, 140, 77}, SDL_BLENDMODE_NONE);
    flat.rect({8, 20, 50, 30}, {250, 250, 10, 128}, SDL_BLENDMODE_BLEND);
    flat.rect({50, 50, 40, 40}, {0, 0, 255, 200}, SDL_BLENDMODE_BLEND);
    const SDL_Color c{90, 10, 240, 99};
    const std::array<SDL_Vertex, 4> quad{SDL_Vertex{{32.0f, 10.0f}, c, {}}, SDL_Vertex{{54.5f, 32.0f}, c, {}},
                                         SDL_Vertex{{32.0f, 54.25f}, c, {}},
                                         SDL_Vertex{{9.5f, 32.0f}, c, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    flat.geometry(quad.data(), 4, indices, 6);
    std::vector<std::uint32_t> pixels(side * side);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), side * 4);
    return pixels;
}

TEST(FlatFill, TheWhiteTexelDrawsWhatSdlsUntexturedFillDraws) {
    Gpu gpu;
    if (!gpu.renderer) {
        GTEST_SKIP() << "no GPU renderer here";
    }
    platform::detail::FlatFill untextured;
    untextured.attach(gpu.renderer, true);
    const auto expected = paint(gpu.renderer, untextured);
    platform::detail::FlatFill texel;
    texel.attach(gpu.renderer, false);
    const auto drawn = paint(gpu.renderer, texel);
    int differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        differing += expected[i] != drawn[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // The fills leave the renderer blending, as its other draws expect.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(gpu.renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    texel.reset();
}

} // namespace
