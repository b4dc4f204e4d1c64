#pragma once

// Private to the platform: the SDL objects behind Renderer.
#include "platform/GamePads.h"
#include "platform/Renderer.h"
#include "platform/detail/AtlasTextures.h"
#include "platform/detail/FlatFill.h"
#include "platform/detail/ScreenBlend.h"
#include "platform/detail/WorldPainter.h"

#include <SDL.h>

#include <cstddef>

namespace platform {

class Log;

struct Renderer::Impl {
    Log& log;
    RendererConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoInit = false;
    /// The SDL subsystems started (and quit again) for this renderer.
    Uint32 subsystems = 0;
    bool fullscreen = false;
    bool presented = false;
    /// The window's place and size before full screen, to go back to.
    SDL_Rect windowed{0, 0, 0, 0};
    /// SDL's software renderer (offscreen, or no GPU): scaling there is costly, so pieces are kept scaled.
    bool software = false;
    glm::vec2 stick{0.0f};
    /// Open controllers; made once the game-controller subsystem is up, gone before it is quit.
    std::unique_ptr<GamePads> pads;
    std::filesystem::path pendingShot;
    bool lastShotOk = false;

    /// Every sprite comes from this one texture (nearest-neighbour sampling keeps pixel art crisp).
    detail::AtlasTextures atlas;
    std::filesystem::path atlasFile;
    /// Static sprites drawn from cached chunk pictures (off: every sprite drawn every frame).
    bool staticCache = true;
    /// Format of opaque chunk pictures: the window's, when the renderer takes it for textures.
    Uint32 opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    /// Bytes held by cached chunk pictures.
    std::size_t cacheBytes = 0;
    /// Bumped when the GPU dropped render-target contents: every cached chunk is drawn again.
    unsigned epoch = 1;
    DrawStats stats;
    detail::WorldPainter painter;
    /// The UI's translucent rectangles, blended straight into the software screen.
    detail::ScreenBlend blend;
    /// Flat colour, from a white texel on a GPU.
    detail::FlatFill flat;

    Impl(Log& l, const RendererConfig& c) : log(l), config(c) {}
};

} // namespace platform
