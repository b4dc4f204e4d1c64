/*
 * Draws flat rectangles and triangles through a white texture of one texel, or through SDL's
 * untextured calls while there is none. attach chooses between the two and stores the renderer, so
 * it has to run before any drawing. Failing to make the texel is no error: the untextured path
 * simply stays in use.
 */
#include "platform/detail/FlatFill.h"

#include <array>

namespace platform::detail {

namespace {
// Every vertex samples the middle of the one texel.
constexpr SDL_FPoint texel{0.5f, 0.5f};
} // namespace

FlatFill::~FlatFill() {
    reset();
}

void FlatFill::reset() {
    if (white_) {
        SDL_DestroyTexture(white_);
    }
    white_ = nullptr;
}

void FlatFill::attach(SDL_Renderer* renderer, bool software) {
    // The old texel goes first, so attaching again does not leak it and a switch to a software
    // renderer ends up without one.
    reset();
    renderer_ = renderer;
    if (!renderer || software) {
        return;
    }
    // The atlas's format and sampling, so the texel's draws share the sprites' pixel programs.
    white_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 pixel = 0xffffffff;
    if (white_ && SDL_UpdateTexture(white_, nullptr, &pixel, sizeof pixel) != 0) {
        reset();
    }
    if (white_) {
        SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
    }
}

void FlatFill::rect(const SDL_Rect& area, SDL_Color color, SDL_BlendMode mode) const {
    if (!white_) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &area);
        // SDL blends untextured geometry by this mode too, so the fallback in geometry depends on
        // it being put back.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    const auto x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
    // The far edges are exclusive: x 10 with width 4 spans 10 to 14 and fills pixels 10 to 13.
    const auto x1 = static_cast<float>(area.x + area.w), y1 = static_cast<float>(area.y + area.h);
    const std::array<SDL_Vertex, 4> v{SDL_Vertex{{x0, y0}, color, texel}, SDL_Vertex{{x1, y0}, color, texel},
                                      SDL_Vertex{{x1, y1}, color, texel}, SDL_Vertex{{x0, y1}, color, texel}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(white_, mode);
    SDL_RenderGeometry(renderer_, white_, v.data(), 4, indices, 6);
}

void FlatFill::geometry(const SDL_Vertex* vertices, int count, const int* indices, int indexCount) const {
    if (!white_) {
        SDL_RenderGeometry(renderer_, nullptr, vertices, count, indices, indexCount);
        return;
    }
    std::array<SDL_Vertex, 8> textured{};
    // The copy that gets the texel coordinates holds eight vertices, so a draw with nine or more
    // goes untextured.
    if (count > static_cast<int>(textured.size())) {
        SDL_RenderGeometry(renderer_, nullptr, vertices, count, indices, indexCount);
        return;
    }
    for (int i = 0; i < count; ++i) {
        textured[static_cast<std::size_t>(i)] = vertices[i];
        textured[static_cast<std::size_t>(i)].tex_coord = texel;
    }
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, white_, textured.data(), count, indices, indexCount);
}

} // namespace platform::detail
