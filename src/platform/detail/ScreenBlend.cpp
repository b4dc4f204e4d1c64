#include "platform/detail/ScreenBlend.h"

#include <algorithm>

namespace platform::detail {

namespace {
// A HUD blends a handful of colours frame after frame (a fade makes a new one each frame).
constexpr std::size_t maxColours = 64;

// The second pattern of the check: every channel of a pixel holds another value.
std::uint32_t mixed(std::uint32_t v) {
    return ((v * 7u + 3u) & 0xffu) << 24 | (255u - v) << 16 | ((v * 13u + 5u) & 0xffu) << 8 | v;
}

std::uint32_t* row(const SDL_Surface& s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
}

std::uint32_t lookUp(const std::array<std::uint32_t, 4 * 256>& t, std::uint32_t v) {
    return t[v >> 24] | t[256 + ((v >> 16) & 0xffu)] | t[512 + ((v >> 8) & 0xffu)] | t[768 + (v & 0xffu)];
}
} // namespace

void ScreenBlend::attach(SDL_Renderer* renderer, SDL_Window* window, bool software) {
    renderer_ = renderer;
    window_ = window;
    software_ = software;
    tables_.clear();
}

SDL_Surface* ScreenBlend::screen() const {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    const bool plain = s && s->pixels && s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s);
    return plain ? s : nullptr;
}

std::optional<ScreenBlend::Tables> ScreenBlend::learn(SDL_Color c, const SDL_PixelFormat& screen) const {
    // The triangle's picture SDL blends over the screen, and two rows in the screen's format:
    // every value in every channel, then the values mixed across the channels.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, screen.format);
    std::optional<Tables> out;
    if (src && dst && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst)) {
        SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, c.r, c.g, c.b, c.a));
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        for (std::uint32_t v = 0; v < 256; ++v) {
            row(*dst, 0)[v] = v * 0x01010101u;
            row(*dst, 1)[v] = mixed(v);
        }
        if (SDL_BlitSurface(src, nullptr, dst, nullptr) == 0) {
            Tables t;
            for (std::uint32_t v = 0; v < 256; ++v) {
                const std::uint32_t p = row(*dst, 0)[v];
                t[v] = p & 0xff000000u;
                t[256 + v] = p & 0x00ff0000u;
                t[512 + v] = p & 0x0000ff00u;
                t[768 + v] = p & 0x000000ffu;
            }
            bool follows = true;
            for (std::uint32_t v = 0; v < 256 && follows; ++v) {
                follows = lookUp(t, mixed(v)) == row(*dst, 1)[v];
            }
            if (follows) {
                out = t;
            }
        }
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return out;
}

const ScreenBlend::Tables* ScreenBlend::tables(SDL_Color c, const SDL_PixelFormat& screen) {
    if (screen.format != format_) {
        tables_.clear();
        format_ = screen.format;
    }
    const std::uint32_t key = static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
                              static_cast<std::uint32_t>(c.b) << 8 | c.a;
    auto it = tables_.find(key);
    if (it == tables_.end()) {
        if (tables_.size() >= maxColours) {
            tables_.clear();
        }
        it = tables_.emplace(key, learn(c, screen)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool ScreenBlend::fill(float left, float top, float right, float bottom, SDL_Color c) {
    if (!enabled_ || !software_ || !renderer_ || !window_ || SDL_GetRenderTarget(renderer_) != nullptr) {
        return false;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (mode != SDL_BLENDMODE_BLEND || scaleX != 1.0f || scaleY != 1.0f) {
        return false;
    }
    // What SDL has queued lies under this rectangle (and the flush brings its screen up to date).
    SDL_RenderFlush(renderer_);
    SDL_Surface* s = screen();
    const Tables* t = s ? tables(c, *s->format) : nullptr;
    if (!t) {
        return false;
    }
    // The triangles' corners as SDL takes them: truncated to whole pixels, moved by the viewport;
    // their pixels are cut by the screen, the viewport and the clip rectangle.
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_Rect clip = viewport;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect own{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer_, &own);
        own.x += viewport.x;
        own.y += viewport.y;
        SDL_IntersectRect(&viewport, &own, &clip);
    }
    const int x0 = static_cast<int>(left) + viewport.x, x1 = static_cast<int>(right) + viewport.x;
    const int y0 = static_cast<int>(top) + viewport.y, y1 = static_cast<int>(bottom) + viewport.y;
    const SDL_Rect wanted{x0, y0, x1 - x0, y1 - y0};
    const SDL_Rect surface{0, 0, s->w, s->h};
    SDL_Rect inside, on;
    ++count_;
    if (!SDL_IntersectRect(&wanted, &surface, &inside) || !SDL_IntersectRect(&inside, &clip, &on)) {
        return true;
    }
    for (int y = on.y; y < on.y + on.h; ++y) {
        std::uint32_t* p = row(*s, y) + on.x;
        for (int x = 0; x < on.w; ++x) {
            p[x] = lookUp(*t, p[x]);
        }
    }
    return true;
}

} // namespace platform::detail
