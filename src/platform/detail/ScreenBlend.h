#pragma once

// Private to the platform: translucent flat rectangles blended straight into the software screen.
#include "platform/detail/BlendRows.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::detail {

/// SDL's software renderer draws a flat rectangle given as two triangles by making a picture of
/// each triangle's bounds, filling it and blending it over the screen (about 4 ns a pixel here):
/// the battle's radar panel and its stage card cost more than the whole tile layer. Blending one
/// colour changes each channel of a pixel by a fixed table, so this asks SDL once for its tables of
/// a colour (blending it over every value) and then writes the very same bytes straight into the
/// window's pixels, several times faster. It takes over only where that holds: SDL's software
/// renderer drawing to the window with blending, and a colour whose tables SDL's blend follows
/// (checked on a second pattern); anywhere else `fill` says no and the caller draws through SDL.
class ScreenBlend final {
public:
    ScreenBlend() = default;
    ScreenBlend(const ScreenBlend&) = delete;
    ScreenBlend& operator=(const ScreenBlend&) = delete;

    /// The renderer and window it draws for; `software` says the renderer is SDL's software one.
    void attach(SDL_Renderer* renderer, SDL_Window* window, bool software);

    /// Off: `fill` always says no, so SDL draws every rectangle (the same picture, slower).
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    /// Rectangles blended here since the last call.
    int takeCount() { return std::exchange(count_, 0); }

    /// Draws what SDL_RenderGeometry draws for the two triangles of an axis-aligned rectangle
    /// (`left` <= `right`, `top` <= `bottom` in the viewport's pixels, y down) in colour `c`:
    /// the whole pixels from the truncated corners, within the viewport and clip rectangle.
    /// Drawing queued in SDL before is done first. False (nothing drawn) where SDL must draw it.
    bool fill(float left, float top, float right, float bottom, SDL_Color c);

    /// Blends the part `src` of a picture (ARGB8888, `pitch` pixels a row, `size` its whole size)
    /// with its top-left corner at (`x`, `y`) of the viewport, as SDL_RenderCopy of an unscaled
    /// picture with blending and `tint` would. False where SDL must.
    bool copy(const std::uint32_t* pixels, int pitch, SDL_Point size, SDL_Rect src, int x, int y,
              Tint tint = {});
    /// The same for SDL_RenderCopyF of the whole `texture` at `dst` with its own tint, whose pixels
    /// (ARGB8888, tight rows) are `pixels`: only while the texture blends and `dst` truncated is
    /// the texture's own size.
    bool copy(SDL_Texture* texture, const std::vector<std::uint32_t>& pixels, const SDL_FRect& dst);

private:
    /// For each channel (the fourth byte, red, green, blue), what each old value becomes, in place.
    using Tables = std::array<std::uint32_t, 4 * 256>;
    const Tables* tables(SDL_Color c, const SDL_PixelFormat& screen);
    std::optional<Tables> learn(SDL_Color c, const SDL_PixelFormat& screen) const;
    SDL_Surface* screen() const;
    /// The screen to draw on and the part of it drawing may touch (viewport and clip rectangle),
    /// after SDL's queued drawing is done; null where SDL must draw.
    SDL_Surface* begin(SDL_Rect& viewport, SDL_Rect& clip);
    /// Whether SDL blends a picture over the screen, tinted or not, as the rows of BlendRows.h do:
    /// found once per screen format on pictures of every alpha.
    bool blendsFollowSdl(const SDL_PixelFormat& screen, bool tinted);
    bool follows(const SDL_PixelFormat& screen, std::initializer_list<Tint> tints) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool software_ = false;
    bool enabled_ = true;
    int count_ = 0;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN; ///< the screen's the tables were learnt for
    std::unordered_map<std::uint32_t, std::optional<Tables>> tables_;
    Uint32 checkedFormat_ = SDL_PIXELFORMAT_UNKNOWN; ///< the screen's the blends were checked for
    bool plainCopies_ = false;
    bool tintedCopies_ = false;
};

} // namespace platform::detail
