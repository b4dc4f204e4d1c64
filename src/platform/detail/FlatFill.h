#pragma once

// Private to the platform: flat colour drawn the way the frame's pictures are drawn.
#include <SDL.h>

namespace platform::detail {

/// A GPU renderer draws flat colour from one white texel instead of SDL's untextured path. Every
/// other draw of a frame is textured, and Mesa's software GL builds a vertex program for each kind
/// of draw the first time it meets one (~5 ms, not kept in its shader cache), which the first
/// frame paid twice. A white texel times the colour is the colour, so the pixels are the same.
/// SDL's software renderer fills in its own fast loops and keeps the untextured path.
class FlatFill final {
public:
    FlatFill() = default;
    ~FlatFill();
    FlatFill(const FlatFill&) = delete;
    FlatFill& operator=(const FlatFill&) = delete;

    /// Makes (again: after the GPU lost its textures) the white texel for `renderer`; none for
    /// SDL's software renderer, or when it cannot be made.
    void attach(SDL_Renderer* renderer, bool software);
    /// Fills `area` (viewport pixels) with `color` in `mode`; the renderer's draw blend mode is
    /// left as blending, as every caller wants it next.
    void rect(const SDL_Rect& area, SDL_Color color, SDL_BlendMode mode) const;
    /// SDL_RenderGeometry of coloured, untextured triangles, blended.
    void geometry(const SDL_Vertex* vertices, int count, const int* indices, int indexCount) const;
    /// Lets the texel go (before its renderer does).
    void reset();

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* white_ = nullptr;
};

} // namespace platform::detail
