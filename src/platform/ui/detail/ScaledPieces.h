#pragma once

// Private to the platform: atlas pieces kept at the size the screen shows them.
#include "platform/Scene.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace platform::detail {

/// SDL's software renderer scales and blends a picture in one slow generic loop, but blends a picture
/// of the right size in a fast one. The user interface shows the same few atlas pieces at the same
/// sizes frame after frame (the pad, the buttons, their borders), so each is scaled once into a
/// picture of its own and copied unscaled from then on; a piece not drawn for a while is given back.
class ScaledPieces final : public SceneService {
public:
    explicit ScaledPieces(Scene&) {}
    ~ScaledPieces() override;
    ScaledPieces(const ScaledPieces&) = delete;
    ScaledPieces& operator=(const ScaledPieces&) = delete;

    /// Starts a drawing pass on `renderer`; `epoch` changes when the renderer lost its textures.
    /// `keepPixels`: new pieces keep a copy of their pixels (to be blended without SDL).
    void beginFrame(SDL_Renderer* renderer, unsigned epoch, bool keepPixels);
    struct Piece {
        SDL_Texture* texture = nullptr;
        /// Its pixels (ARGB8888, `w` a row) when they could be read, else null.
        const std::vector<std::uint32_t>* pixels = nullptr;
    };
    /// `src` of `atlas` scaled to `w` x `h` pixels; no texture when it cannot be made (then draw
    /// scaled).
    Piece get(SDL_Texture* atlas, const SDL_Rect& src, int w, int h);
    void endFrame();

    /// Frames a picture is kept without being drawn.
    static constexpr std::int64_t keepFrames = 30;
    /// Pictures larger than this are drawn scaled each time (a full-screen backdrop gains nothing).
    static constexpr int maxPixels = 512 * 512;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
        std::vector<std::uint32_t> pixels;
    };
    SDL_Texture* make(SDL_Texture* atlas, const SDL_Rect& src, int w, int h,
                      std::vector<std::uint32_t>& pixels);
    void dropAll();

    SDL_Renderer* renderer_ = nullptr;
    unsigned epoch_ = 0;
    bool keepPixels_ = false;
    std::int64_t frame_ = 0;
    std::map<std::tuple<SDL_Texture*, int, int, int, int, int, int>, Entry> entries_;
};

} // namespace platform::detail
