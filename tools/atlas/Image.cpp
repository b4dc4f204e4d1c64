/*
 * Holds the pixels that the atlas tools draw into, and reads, scales and saves them. Colours
 * travel as packed 0xRRGGBBAA values and are stored as separate bytes, with put() and get() as the
 * only converters between the two. Writes go through put(), which drops whatever falls outside the
 * picture, so the drawing methods need no clipping of their own.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace atlas {

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 4), 0) {}

void Image::put(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
    p[0] = std::uint8_t(rgba >> 24);
    p[1] = std::uint8_t(rgba >> 16);
    p[2] = std::uint8_t(rgba >> 8);
    p[3] = std::uint8_t(rgba);
}

// Unlike put(), this has no bounds check: callers must pass a pixel inside the picture.
std::uint32_t Image::get(int x, int y) const {
    const std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Image::blend(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint32_t under = get(x, y);
    std::uint32_t a = rgba & 0xffu;
    // The result is opaque whatever lay underneath. Each colour byte is mixed by alpha: 200 over
    // 100 at alpha 128 gives (200 * 128 + 100 * 127) / 255 = 150.
    std::uint32_t out = 0xffu;
    for (int shift = 8; shift <= 24; shift += 8) {
        std::uint32_t top = (rgba >> shift) & 0xffu;
        std::uint32_t bottom = (under >> shift) & 0xffu;
        out |= ((top * a + bottom * (255 - a)) / 255) << shift;
    }
    put(x, y, out);
}

void Image::draw(const CharGrid& grid, const Palette& palette, int x, int y, int scale, bool blend) {
    for (int gy = 0; gy < grid.height(); ++gy) {
        for (int gx = 0; gx < grid.width(); ++gx) {
            char c = grid.at(gx, gy);
            if (c == '.') {
                continue;
            }
            // One counter walks the whole block: at scale 3, j = 5 is column 2, row 1.
            for (int j = 0; j < scale * scale; ++j) {
                int px = x + gx * scale + j % scale;
                int py = y + gy * scale + j / scale;
                if (blend) {
                    this->blend(px, py, palette.rgba(c));
                } else {
                    put(px, py, palette.rgba(c));
                }
            }
        }
    }
}

void Image::extrude(int x, int y, int w, int h) {
    for (int i = 0; i < w; ++i) {
        put(x + i, y - 1, get(x + i, y));
        put(x + i, y + h, get(x + i, y + h - 1));
    }
    // Running from -1 to h fills the corners too. The clamp takes them from the nearest edge row:
    // with h = 4, j = -1 reads row 0 and j = 4 reads row 3. The rectangle must be at least one
    // pixel each way.
    for (int j = -1; j <= h; ++j) {
        int row = std::clamp(j, 0, h - 1);
        put(x - 1, y + j, get(x, y + row));
        put(x + w, y + j, get(x + w - 1, y + row));
    }
}

Image Image::resampled(int width, int height) const {
    Image out(width, height);
    const double sx = double(width_) / width;
    const double sy = double(height_) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            // The source area under the new pixel, in fractions of source pixels. Going from 3
            // wide to 2, pixel 0 covers 0 to 1.5: all of column 0 and half of column 1.
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            for (int j = int(y0); j < std::min(height_, int(std::ceil(y1))); ++j) {
                const double hy = std::min(y1, j + 1.0) - std::max(y0, double(j));
                for (int i = int(x0); i < std::min(width_, int(std::ceil(x1))); ++i) {
                    const double w = hy * (std::min(x1, i + 1.0) - std::max(x0, double(i)));
                    const std::uint32_t c = get(i, j);
                    const double a = (c & 0xffu) / 255.0;
                    for (int k = 0; k < 3; ++k) {
                        // Weighting by alpha keeps the colour of transparent pixels out of the
                        // average. An opaque red and a transparent pixel merge into pure red at
                        // alpha 128, not into a darker red.
                        sum[k] += w * a * ((c >> (24 - 8 * k)) & 0xffu);
                    }
                    sum[3] += w * a;
                    area += w;
                }
            }
            // Nothing visible was covered: the pixel keeps the transparent zero it was created
            // with, and the division by sum[3] below is avoided.
            if (sum[3] <= 0.0) {
                continue;
            }
            std::uint32_t rgba = 0;
            for (int k = 0; k < 3; ++k) {
                rgba |= std::uint32_t(std::lround(std::clamp(sum[k] / sum[3], 0.0, 255.0))) << (24 - 8 * k);
            }
            rgba |= std::uint32_t(std::lround(std::clamp(255.0 * sum[3] / area, 0.0, 255.0)));
            out.put(x, y, rgba);
        }
    }
    return out;
}

void Image::fill(int x, int y, int w, int h, std::uint32_t rgba) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            put(x + i, y + j, rgba);
        }
    }
}

void Image::savePng(const std::string& path) const {
    // The surface borrows pixels_ rather than copying it, hence the const_cast; freeing the
    // surface leaves the pixels alone. It is freed before the result is tested so that the throw
    // cannot leak it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    }
}

} // namespace atlas
