#pragma once

#include "CharGrid.h"
#include "Palette.h"

#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

/// An RGBA picture, four bytes per pixel in R, G, B, A order.
class Image final {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* data() { return pixels_.data(); }

    void put(int x, int y, std::uint32_t rgba);
    /// Draws `rgba` over the pixel by its alpha.
    void blend(int x, int y, std::uint32_t rgba);
    std::uint32_t get(int x, int y) const;
    /// Draws `grid` with its colours at (x, y), each cell as a `scale` x `scale` block. Without
    /// `blend` the colours replace what is there, alpha included (what an atlas needs).
    void draw(const CharGrid& grid, const Palette& palette, int x, int y, int scale = 1, bool blend = false);
    /// Copies the outermost pixels of the w x h rectangle at (x, y) one pixel outward.
    void extrude(int x, int y, int w, int h);
    void fill(int x, int y, int w, int h, std::uint32_t rgba);

    /// This picture scaled to `width` x `height` by the area each new pixel covers (alpha-weighted), so
    /// whole-number enlargements stay crisp pixel art and reductions average without fringes.
    Image resampled(int width, int height) const;

    /// Throws std::runtime_error when the file cannot be written.
    void savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace atlas
