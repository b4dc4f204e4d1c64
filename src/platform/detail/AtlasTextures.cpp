#include "platform/detail/AtlasTextures.h"

#include "platform/Image.h"

#include <SDL_image.h>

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

void AtlasTextures::copyTurned(const SDL_Surface& src, SDL_Surface& out, int v) const {
    // A pixel's cell in the variant is the one its two opposite corners span; it moves by a fixed
    // step for each step along a source row or column, so a row is a walk of two increments.
    const glm::ivec2 origin = rect(v, {0, 0}, {1, 1}).first;
    const glm::ivec2 alongX = rect(v, {1, 0}, {1, 1}).first - origin;
    const glm::ivec2 alongY = rect(v, {0, 1}, {1, 1}).first - origin;
    const int pitch = out.pitch / static_cast<int>(sizeof(Uint32));
    const std::ptrdiff_t stepX = alongX.x + static_cast<std::ptrdiff_t>(alongX.y) * pitch;
    const std::ptrdiff_t stepY = alongY.x + static_cast<std::ptrdiff_t>(alongY.y) * pitch;
    auto* first = static_cast<Uint32*>(out.pixels) + origin.x + static_cast<std::ptrdiff_t>(origin.y) * pitch;
    for (int y = 0; y < src.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + y * src.pitch);
        Uint32* dst = first + y * stepY;
        for (int x = 0; x < src.w; ++x, dst += stepX) {
            *dst = row[x];
        }
    }
}

bool AtlasTextures::load(SDL_Renderer* renderer, const std::filesystem::path& image, std::string& error) {
    error = Image::refusal(image);
    if (!error.empty()) {
        return false;
    }
    SDL_Surface* loaded = IMG_Load(image.string().c_str());
    SDL_Surface* src = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) {
        SDL_FreeSurface(loaded);
    }
    if (!src) {
        error = IMG_GetError();
        return false;
    }
    reset();
    renderer_ = renderer;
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
    if (!textures_[v] && !failed_[v] && pixels_) {
        std::string error;
        failed_[v] = !make(variant, error);
    }
    return textures_[v];
}

bool AtlasTextures::make(int v, std::string& error) const {
    const glm::ivec2 size = sizes_[static_cast<std::size_t>(v)];
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        error = SDL_GetError();
        return false;
    }
    SDL_LockSurface(pixels_);
    SDL_LockSurface(out);
    copyTurned(*pixels_, *out, v);
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(pixels_);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    if (!t) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[static_cast<std::size_t>(v)] = t;
    return true;
}

} // namespace platform::detail
