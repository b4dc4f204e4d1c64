#pragma once

#include "platform/Color.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A picture in memory, 8-bit RGBA, rows from the top. For tests and tools: reading screenshots
/// back, making small atlases.
class Image final {
public:
    Image(int width, int height, Color fill = Color::clear());

    /// Longest side of a picture the game loads. Phone GPUs take textures of 4096 pixels a side, the
    /// atlas is a fraction of that, and a file declaring 20000 x 20000 would cost gigabytes to decode.
    static constexpr int maxSide = 4096;

    /// A PNG of at most `maxSide` pixels a side; nothing when the file cannot be read or is refused.
    static std::optional<Image> load(const std::filesystem::path& file);
    /// Why a picture file is not loaded ("is not a PNG picture", "declares 20000 x 20000 pixels, more
    /// than 4096 a side"), or "" when it may be. Reads only the file's header.
    static std::string refusal(const std::filesystem::path& file);
    bool savePng(const std::filesystem::path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Channels 0..255 of the pixel at (x, y), y down from the top row.
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };
    Pixel at(int x, int y) const;
    void set(int x, int y, Color c);
    /// Paints the rectangle [x, x + w) x [y, y + h), clipped to the picture.
    void fill(int x, int y, int w, int h, Color c);
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace platform
