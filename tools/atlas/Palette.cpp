/*
 * Reads a palette file into two tables indexed by character, one for the colours and one for which
 * characters are defined. A fault stops the load at once with its line number, so a returned
 * Palette holds only checked entries.
 */
#include "Palette.h"

#include "SourceError.h"

#include <fstream>
#include <sstream>

namespace atlas {

namespace {

bool isHex(const std::string& s) {
    return s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Six digits get an opaque alpha appended: 1c2028 becomes 0x1c2028ff. Eight are used as they
// stand. load() checks length and digits first, so stoul cannot throw here.
std::uint32_t parseColour(const std::string& hex) {
    std::uint32_t value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
    return hex.size() == 6 ? (value << 8) | 0xffu : value;
}

} // namespace

Palette Palette::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw SourceError(path, 0, "cannot open palette");
    }
    Palette palette;
    // Sprite rows may use '.' without an entry; its colour stays at the initial zero, which is
    // transparent.
    palette.defined_[index('.')] = true;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream fields(text);
        std::string key;
        std::string hex;
        if (!(fields >> key) || key[0] == '#') {
            continue;
        }
        fields >> hex;
        if (key.size() != 1 || key == "." || key == "@" || key == "=") {
            throw SourceError(path, line,
                              "palette key must be one character other than . # @ =: '" + key + "'");
        }
        // A missing colour leaves hex empty and fails on its length; isHex() alone would accept
        // it.
        if ((hex.size() != 6 && hex.size() != 8) || !isHex(hex)) {
            throw SourceError(path, line, "colour must be RRGGBB or RRGGBBAA hex: '" + hex + "'");
        }
        if (palette.has(key[0])) {
            throw SourceError(path, line, "palette key '" + key + "' defined twice");
        }
        palette.colours_[index(key[0])] = parseColour(hex);
        palette.defined_[index(key[0])] = true;
    }
    return palette;
}

} // namespace atlas
