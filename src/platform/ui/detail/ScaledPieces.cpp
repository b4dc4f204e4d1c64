/*
 * Copies atlas rectangles, scaled once, into textures of their own and serves them again by atlas,
 * source rectangle and size. A pass calls beginFrame, then get as often as needed, then endFrame;
 * the counter that beginFrame advances stamps each entry used and tells endFrame which have gone
 * stale. The map owns the textures and pixel copies, so a Piece merely borrows them until its
 * entry is dropped.
 */
#include "platform/ui/detail/ScaledPieces.h"

#include <iterator>

namespace platform::detail {

ScaledPieces::~ScaledPieces() {
    dropAll();
}

void ScaledPieces::dropAll() {
    for (auto& [key, e] : entries_) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
    entries_.clear();
}

void ScaledPieces::beginFrame(SDL_Renderer* renderer, unsigned epoch, bool keepPixels) {
    keepPixels_ = keepPixels;
    // Textures belong to the renderer that made them, so a new renderer, or the same pointer with
    // a new epoch, empties the map before get can serve an old one.
    if (renderer != renderer_ || epoch != epoch_) {
        dropAll();
        renderer_ = renderer;
        epoch_ = epoch;
    }
    ++frame_;
}

void ScaledPieces::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames at 30, an entry last used in pass 10 survives the end of pass 40 and
        // goes at the end of pass 41.
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

ScaledPieces::Piece ScaledPieces::get(SDL_Texture* atlas, const SDL_Rect& src, int w, int h) {
    if (!renderer_ || w <= 0 || h <= 0 || w * h > maxPixels) {
        return {};
    }
    const auto key = std::make_tuple(atlas, src.x, src.y, src.w, src.h, w, h);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A failure is kept too (as null), so it is not tried again every frame.
        Entry e{nullptr, frame_, {}};
        e.texture = make(atlas, src, w, h, e.pixels);
        it = entries_.emplace(key, std::move(e)).first;
    }
    // Null entries are stamped too: a failed piece asked for in every pass stays failed, and is
    // tried again after its entry has expired.
    it->second.lastUsed = frame_;
    return {it->second.texture, it->second.pixels.empty() ? nullptr : &it->second.pixels};
}

SDL_Texture* ScaledPieces::make(SDL_Texture* atlas, const SDL_Rect& src, int w, int h,
                                std::vector<std::uint32_t>& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        return nullptr;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(atlas, &r, &g, &b);
    SDL_GetTextureAlphaMod(atlas, &a);
    SDL_GetTextureBlendMode(atlas, &blend);
    // The piece's own pixels, alpha included, untinted: the tint is applied when it is drawn.
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
    // Without blending, the copy writes the source alpha as it is instead of mixing the piece into
    // the cleared target.
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
    bool ok = SDL_SetRenderTarget(renderer_, t) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        ok = SDL_RenderCopy(renderer_, atlas, &src, nullptr) == 0;
    }
    // Its pixels too, so it can be blended without SDL (see ScreenBlend).
    pixels.resize(keepPixels_ ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0);
    // The read has to come before the old target is put back, because SDL reads from the current
    // one.
    if (!ok || !keepPixels_ ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             w * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        pixels.clear();
    }
    // Runs on failure as well: the caller's target comes back, and so does the atlas tint, which
    // UiPainter::piece reads after get returns.
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(atlas, r, g, b);
    SDL_SetTextureAlphaMod(atlas, a);
    SDL_SetTextureBlendMode(atlas, blend);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

} // namespace platform::detail
