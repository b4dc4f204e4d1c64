/*
 * Holds a picture as packed RGBA bytes, four to a pixel, row after row, and moves it to and from
 * PNG files. Loading checks the file's header first, so an empty or oversized picture is turned
 * down before the decoder runs, and then copies the decoded surface in. The constructor and
 * single-pixel writes share one clipped rectangle fill.
 */
#include "platform/Image.h"

#include "platform/detail/PngReader.h"
#include "platform/detail/PngStream.h"
#include "platform/detail/SpriteBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform {

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    // The parameter hides the method of the same name, hence the explicit this.
    this->fill(0, 0, width_, height_, fill);
}

std::string Image::refusal(const std::filesystem::path& file) {
    // A PNG starts with its 8-byte signature and the IHDR chunk: length, type, width, height.
    unsigned char header[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return "cannot be read as a picture";
    }
    constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header, signature, sizeof signature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return "is not a PNG picture";
    }
    // PNG stores numbers with the highest byte first: 0, 0, 5, 0 reads as 5 * 256 = 1280. The
    // width sits at 16, after the signature (8 bytes), the chunk length (4) and its type (4).
    const auto bigEndian = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    if (width == 0 || height == 0) {
        return "declares an empty picture";
    }
    if (width > maxSide || height > maxSide) {
        return "declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
               std::to_string(maxSide) + " a side";
    }
    return {};
}

std::optional<Image> Image::load(const std::filesystem::path& file) {
    if (!refusal(file).empty()) {
        return std::nullopt;
    }
    std::string error;
    SDL_Surface* rgba = detail::readPng(file, error);
    if (!rgba) {
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while this buffer
    // has no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.rgba_[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::savePng(const std::filesystem::path& file) const {
    if (width_ <= 0 || height_ <= 0) {
        return false;
    }
    detail::PngStream out(file, width_, height_);
    return out.write(rgba_.data(), height_, width_ * 4) && out.finish();
}

Image::Pixel Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void Image::set(int x, int y, Color c) {
    fill(x, y, 1, 1, c);
}

void Image::fill(int x, int y, int w, int h, Color c) {
    const SDL_Color s = detail::sdlColor(c);
    // Clips to the picture: with a width of 10, x = -2 and w = 5 give x0 = 0 and x1 = 3, so
    // columns 0 to 2 are written. A rectangle wholly outside, or one with a negative size, leaves
    // an empty range and changes nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(px)) *
                                  4;
            // Replaces the pixel, alpha included; nothing is blended.
            rgba_[i] = s.r, rgba_[i + 1] = s.g, rgba_[i + 2] = s.b, rgba_[i + 3] = s.a;
        }
    }
}

} // namespace platform
