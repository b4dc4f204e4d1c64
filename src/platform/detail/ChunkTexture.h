#pragma once

// Private to the platform: the cached picture of one static chunk, an SDL render target.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform::detail {

class ChunkTexture final {
public:
    /// `bytes` is the renderer's running total of cache memory, kept up to date by this object.
    /// `format`: the window's own for an opaque picture (copied without conversion), else ARGB8888.
    ChunkTexture(SDL_Renderer* renderer, glm::ivec2 size, bool opaque, Uint32 format, std::size_t& bytes)
        : texture_(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, size.x, size.y)),
          size_(size), bytes_(bytes) {
        if (texture_) {
            SDL_SetTextureBlendMode(texture_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
            bytes_ += footprint();
        }
    }
    ~ChunkTexture() {
        bytes_ -= pixels_.size() * sizeof(std::uint32_t);
        if (texture_) {
            bytes_ -= footprint();
            SDL_DestroyTexture(texture_);
        }
    }
    ChunkTexture(const ChunkTexture&) = delete;
    ChunkTexture& operator=(const ChunkTexture&) = delete;

    SDL_Texture* get() const { return texture_; }
    glm::ivec2 size() const { return size_; }

    /// After the picture was drawn (it being the render target): `keep` reads a copy of its pixels
    /// (ARGB8888) to be blended without SDL, otherwise any old copy goes.
    void keepPixels(SDL_Renderer* renderer, bool keep) {
        bytes_ -= pixels_.size() * sizeof(std::uint32_t);
        pixels_.resize(keep ? static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) : 0);
        if (keep && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(),
                                         size_.x * static_cast<int>(sizeof(std::uint32_t))) != 0) {
            pixels_.clear();
        }
        pixels_.shrink_to_fit();
        bytes_ += pixels_.size() * sizeof(std::uint32_t);
    }
    /// The copy `keepPixels` read, or empty.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    /// Counts the drawings into the picture (a picture merged from it follows it by this).
    unsigned version = 0;
    /// The pixel scale and renderer epoch it was drawn for; either changing means drawing it again.
    float pixelsPerUnit = 0.0f;
    unsigned epoch = 0;
    /// What it was cleared to: the camera's background for an opaque band, else transparent.
    SDL_Color background{0, 0, 0, 0};

private:
    std::size_t footprint() const {
        return static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4;
    }

    SDL_Texture* texture_;
    glm::ivec2 size_;
    std::vector<std::uint32_t> pixels_;
    std::size_t& bytes_;
};

} // namespace platform::detail
