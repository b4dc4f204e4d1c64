#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace atlas {

/// Maps each palette character to an RGBA colour. '.' is always fully transparent.
class Palette final {
public:
    /// Reads "<char> <RRGGBB or RRGGBBAA> [name...]" lines; '#' starts a comment line.
    /// Throws SourceError with the file and line of a malformed entry.
    static Palette load(const std::string& path);

    bool has(char c) const { return defined_[index(c)]; }
    /// Colour packed as 0xRRGGBBAA; only valid when has(c).
    std::uint32_t rgba(char c) const { return colours_[index(c)]; }

private:
    static std::size_t index(char c) { return static_cast<unsigned char>(c); }

    std::array<std::uint32_t, 256> colours_{};
    std::array<bool, 256> defined_{};
};

} // namespace atlas
