#pragma once

// Private to the platform: SDL's software blends of a picture over the screen, a row at a time.
#include <cstdint>

namespace platform::detail {

/// A picture's colour and alpha change as SDL applies it when copying (255: unchanged).
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool plain() const { return (r & g & b & a) == 255; }
};

/// Blends `n` ARGB8888 picture pixels over 32-bit XRGB screen pixels as SDL's per-pixel alpha
/// blit does on x86 (each channel's two shares rounded down, the fourth byte blended as well).
void blendRow(const std::uint32_t* from, std::uint32_t* onto, int n);

/// The same with a tint, as SDL's generic blit does it: the tint and then the alpha taken into
/// the colour, each divided by 255 and rounded down; the fourth byte is cleared.
void tintedBlendRow(const std::uint32_t* from, std::uint32_t* onto, int n, Tint tint);

} // namespace platform::detail
