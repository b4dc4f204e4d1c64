#include "platform/detail/AtlasTextures.h"

#include "platform/Image.h"
#include "platform/detail/PngReader.h"

#include <algorithm>
#include <cstring>

namespace platform::detail {

namespace {
// Directions on the target, y down; one step of the index is a quarter turn clockwise.
constexpr glm::ivec2 directions[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
} // namespace

AtlasTextures::~AtlasTextures() {
    reset();
}

void AtlasTextures::reset() {
    for (SDL_Texture*& t : textures_) {
        if (t) {
            SDL_DestroyTexture(t);
        }
        t = nullptr;
    }
    failed_ = {};
    if (pixels_) {
        SDL_FreeSurface(pixels_);
        pixels_ = nullptr;
    }
}

glm::ivec2 AtlasTextures::axis(int direction) {
    return directions[direction & 3];
}

int AtlasTextures::variant(glm::ivec2 across, glm::ivec2 down) {
    int d = 0;
    while (d < 3 && axis(d) != across) {
        ++d;
    }
    return d * 2 + (axis(d + 1) == down ? 0 : 1);
}

glm::ivec2 AtlasTextures::map(int v, glm::ivec2 p) const {
    // Source pixel corner p lands at p.x * across + p.y * down, moved so the picture starts at 0.
    const glm::ivec2 across = axis(v / 2);
    const glm::ivec2 down = axis(v / 2 + ((v & 1) ? 3 : 1));
    const glm::ivec2 q = p.x * across + p.y * down;
    const glm::ivec2 shift =
        glm::max(-across, glm::ivec2(0)) * source_.x + glm::max(-down, glm::ivec2(0)) * source_.y;
    return q + shift;
}

std::pair<glm::ivec2, glm::ivec2> AtlasTextures::rect(int v, glm::ivec2 position, glm::ivec2 size) const {
    const glm::ivec2 a = map(v, position);
    const glm::ivec2 b = map(v, position + size);
    return {glm::min(a, b), glm::abs(b - a)};
}

void AtlasTextures::copyTurned(const void* src, int srcPitch, void* out, int outPitch, int v) const {
    // A pixel's cell in the variant is the one its two opposite corners span; it moves by a fixed
    // step for each step along a source row or column, so a row is a walk of two increments.
    const glm::ivec2 origin = rect(v, {0, 0}, {1, 1}).first;
    const glm::ivec2 alongX = rect(v, {1, 0}, {1, 1}).first - origin;
    const glm::ivec2 alongY = rect(v, {0, 1}, {1, 1}).first - origin;
    const int pitch = outPitch / static_cast<int>(sizeof(Uint32));
    const std::ptrdiff_t stepX = alongX.x + static_cast<std::ptrdiff_t>(alongX.y) * pitch;
    const std::ptrdiff_t stepY = alongY.x + static_cast<std::ptrdiff_t>(alongY.y) * pitch;
    auto* first = static_cast<Uint32*>(out) + origin.x + static_cast<std::ptrdiff_t>(origin.y) * pitch;
    for (int y = 0; y < source_.y; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src) + y * srcPitch);
        Uint32* dst = first + y * stepY;
        for (int x = 0; x < source_.x; ++x, dst += stepX) {
            *dst = row[x];
        }
    }
}

bool AtlasTextures::load(SDL_Renderer* renderer, const std::filesystem::path& image, std::string& error) {
    error = Image::refusal(image);
    if (!error.empty()) {
        return false;
    }
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_Surface* loaded = readPng(image, error, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer's upright texture is converted straight from the file's pixels (see
    // makeInPlace); the rest are turned from a copy in the textures' own format.
    const bool keep = loaded && (loaded->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                 (software && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)));
    SDL_Surface* src =
        keep || !loaded ? loaded : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (loaded && src != loaded) {
        SDL_FreeSurface(loaded);
    }
    if (!src) {
        error = error.empty() ? SDL_GetError() : error;
        return false;
    }
    reset();
    renderer_ = renderer;
    software_ = software;
    pixels_ = src;
    source_ = {src->w, src->h};
    for (int v = 0; v < count; ++v) {
        sizes_[static_cast<std::size_t>(v)] = rect(v, {0, 0}, source_).second;
    }
    // The upright picture is needed at once (the user interface draws from it); the others when a
    // sprite is first drawn turned or mirrored that way.
    if (!make(0, error)) {
        reset();
        return false;
    }
    return true;
}

SDL_Texture* AtlasTextures::texture(int variant) const {
    const auto v = static_cast<std::size_t>(variant);
    if (!textures_[v] && !failed_[v] && (pixels_ || textures_[0])) {
        std::string error;
        failed_[v] = !make(variant, error);
    }
    return textures_[v];
}

bool AtlasTextures::make(int v, std::string& error) const {
    if (!(software_ ? makeInPlace(v, error) : makeFromSurface(v, error))) {
        return false;
    }
    SDL_Texture* t = textures_[static_cast<std::size_t>(v)];
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return true;
}

bool AtlasTextures::makeFromSurface(int v, std::string& error) const {
    if (v == 0) {
        // Upright, the loaded picture is the texture's pixels as they stand.
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels_);
        if (!t) {
            error = SDL_GetError();
            return false;
        }
        textures_[0] = t;
        return true;
    }
    const glm::ivec2 size = sizes_[static_cast<std::size_t>(v)];
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        error = SDL_GetError();
        return false;
    }
    SDL_LockSurface(pixels_);
    SDL_LockSurface(out);
    copyTurned(pixels_->pixels, pixels_->pitch, out->pixels, out->pitch, v);
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(pixels_);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    if (!t) {
        error = SDL_GetError();
        return false;
    }
    textures_[static_cast<std::size_t>(v)] = t;
    return true;
}

// The software renderer's textures are pictures in memory: each orientation is written straight into
// its texture (no picture to copy it from), and once the upright one holds the atlas the loaded copy
// goes, the others being read from it. Memory holds one copy of the atlas per orientation in use.
bool AtlasTextures::makeInPlace(int v, std::string& error) const {
    const glm::ivec2 size = sizes_[static_cast<std::size_t>(v)];
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    SDL_Texture* upright = v == 0 ? nullptr : textures_[0];
    void* out = nullptr;
    const void* src = nullptr;
    int outPitch = 0, srcPitch = 0;
    bool ok = t && SDL_LockTexture(t, nullptr, &out, &outPitch) == 0;
    if (ok && upright) {
        void* pixels = nullptr;
        ok = SDL_LockTexture(upright, nullptr, &pixels, &srcPitch) == 0;
        src = pixels;
    } else if (ok) {
        ok = pixels_ && SDL_LockSurface(pixels_) == 0;
        src = ok ? pixels_->pixels : nullptr;
        srcPitch = ok ? pixels_->pitch : 0;
    }
    if (ok && upright) {
        copyTurned(src, srcPitch, out, outPitch, v);
    } else if (ok) {
        ok = SDL_ConvertPixels(source_.x, source_.y, pixels_->format->format, src, srcPitch,
                               SDL_PIXELFORMAT_ARGB8888, out, outPitch) == 0;
    }
    if (upright && src) {
        SDL_UnlockTexture(upright);
    } else if (src) {
        SDL_UnlockSurface(pixels_);
    }
    if (out) {
        SDL_UnlockTexture(t);
    }
    if (!ok) {
        error = SDL_GetError();
        if (t) {
            SDL_DestroyTexture(t);
        }
        return false;
    }
    textures_[static_cast<std::size_t>(v)] = t;
    if (v == 0) {
        SDL_FreeSurface(pixels_);
        pixels_ = nullptr;
    }
    return true;
}

} // namespace platform::detail
