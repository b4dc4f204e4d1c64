#pragma once

// Private to the platform: the SDL objects behind Renderer.
#include "platform/Renderer.h"

#include <SDL.h>

namespace platform {

class Log;

struct Renderer::Impl {
    Log& log;
    RendererConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoInit = false;
    bool fullscreen = false;
    glm::vec2 stick{0.0f};
    std::filesystem::path pendingShot;
    bool lastShotOk = false;

    Impl(Log& l, const RendererConfig& c) : log(l), config(c) {}
};

} // namespace platform
