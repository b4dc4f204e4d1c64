#include "platform/detail/ScreenBlend.h"

#include "platform/detail/BlendRows.h"

#include <algorithm>
#include <vector>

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

// A small random-looking picture and screen for the check of the copies: every alpha, every value.
std::uint32_t scramble(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    return v ^ (v >> 16);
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
    checkedFormat_ = SDL_PIXELFORMAT_UNKNOWN;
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

bool ScreenBlend::blendsFollowSdl(const SDL_PixelFormat& screen, bool tinted) {
    if (screen.format != checkedFormat_) {
        checkedFormat_ = screen.format;
        plainCopies_ = follows(screen, {{}});
        // Tints as the HUD has them: a fade, a colour, both, and one that clears the picture.
        tintedCopies_ =
            follows(screen, {{255, 255, 255, 140}, {255, 214, 64, 255}, {30, 200, 90, 77}, {9, 8, 7, 0}});
    }
    return tinted ? tintedCopies_ : plainCopies_;
}

bool ScreenBlend::follows(const SDL_PixelFormat& screen, std::initializer_list<Tint> tints) const {
    constexpr int w = 256, h = 8;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, screen.format);
    bool same = src && dst && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst);
    std::vector<std::uint32_t> want(static_cast<std::size_t>(w * h));
    for (const Tint& tint : tints) {
        if (!same) {
            break;
        }
        std::uint32_t n = 1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x, ++n) {
                // Every alpha in every row, with runs of clear and solid pixels as pictures have.
                const std::uint32_t alpha = y == 0 ? 0u : y == 1 ? 255u : static_cast<std::uint32_t>(x);
                row(*src, y)[x] = alpha << 24 | (scramble(n) & 0x00ffffffu);
                row(*dst, y)[x] = scramble(n * 7919u);
            }
            std::copy(row(*dst, y), row(*dst, y) + w, want.begin() + y * w);
            if (tint.plain()) {
                blendRow(row(*src, y), want.data() + y * w, w);
            } else {
                tintedBlendRow(row(*src, y), want.data() + y * w, w, tint);
            }
        }
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, static_cast<Uint8>(tint.r), static_cast<Uint8>(tint.g),
                               static_cast<Uint8>(tint.b));
        SDL_SetSurfaceAlphaMod(src, static_cast<Uint8>(tint.a));
        same = SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
        for (int y = 0; y < h && same; ++y) {
            same = std::equal(row(*dst, y), row(*dst, y) + w, want.begin() + y * w);
        }
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return same;
}

SDL_Surface* ScreenBlend::begin(SDL_Rect& viewport, SDL_Rect& clip) {
    if (!enabled_ || !software_ || !renderer_ || !window_ || SDL_GetRenderTarget(renderer_) != nullptr) {
        return nullptr;
    }
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) {
        return nullptr;
    }
    // What SDL has queued lies under what is drawn here (and the flush brings its screen up to date).
    SDL_RenderFlush(renderer_);
    SDL_RenderGetViewport(renderer_, &viewport);
    clip = viewport;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect own{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer_, &own);
        own.x += viewport.x;
        own.y += viewport.y;
        SDL_IntersectRect(&viewport, &own, &clip);
    }
    return screen();
}

bool ScreenBlend::copy(const std::uint32_t* pixels, int pitch, SDL_Point size, SDL_Rect src, int x, int y,
                       Tint tint) {
    SDL_Rect viewport, clip;
    SDL_Surface* s = pixels ? begin(viewport, clip) : nullptr;
    if (!s || !blendsFollowSdl(*s->format, !tint.plain())) {
        return false;
    }
    // Cut as SDL_BlitSurface cuts: the part to the picture, then the place to the clip rectangle
    // (the viewport and the clip rectangle within the screen), moving the part's corner alike.
    SDL_Rect to{x + viewport.x, y + viewport.y, 0, 0};
    if (src.x < 0) {
        src.w += src.x;
        to.x -= src.x;
        src.x = 0;
    }
    if (src.y < 0) {
        src.h += src.y;
        to.y -= src.y;
        src.y = 0;
    }
    src.w = std::min(src.w, size.x - src.x);
    src.h = std::min(src.h, size.y - src.y);
    const SDL_Rect surface{0, 0, s->w, s->h};
    SDL_IntersectRect(&clip, &surface, &clip);
    const int dx = std::max(0, clip.x - to.x), dy = std::max(0, clip.y - to.y);
    const int w = std::min(src.w - dx, clip.x + clip.w - (to.x + dx));
    const int h = std::min(src.h - dy, clip.y + clip.h - (to.y + dy));
    ++count_;
    for (int j = 0; j < h; ++j) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(src.y + dy + j) * pitch + src.x + dx;
        std::uint32_t* onto = row(*s, to.y + dy + j) + to.x + dx;
        if (tint.plain()) {
            blendRow(from, onto, w);
        } else {
            tintedBlendRow(from, onto, w, tint);
        }
    }
    return true;
}

bool ScreenBlend::copy(SDL_Texture* texture, const std::vector<std::uint32_t>& pixels, const SDL_FRect& dst) {
    int w = 0, h = 0;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 ||
        pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        return false;
    }
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &mode);
    // SDL's software renderer truncates the place and size; another size would be scaled.
    if (mode != SDL_BLENDMODE_BLEND || static_cast<int>(dst.w) != w || static_cast<int>(dst.h) != h) {
        return false;
    }
    return copy(pixels.data(), w, {w, h}, {0, 0, w, h}, static_cast<int>(dst.x), static_cast<int>(dst.y),
                {r, g, b, a});
}

bool ScreenBlend::fill(float left, float top, float right, float bottom, SDL_Color c) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_Rect viewport, clip;
    SDL_Surface* s = mode == SDL_BLENDMODE_BLEND ? begin(viewport, clip) : nullptr;
    const Tables* t = s ? tables(c, *s->format) : nullptr;
    if (!t) {
        return false;
    }
    // The triangles' corners as SDL takes them: truncated to whole pixels, moved by the viewport;
    // their pixels are cut by the screen, the viewport and the clip rectangle.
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
