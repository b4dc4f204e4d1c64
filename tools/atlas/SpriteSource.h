#pragma once

#include "Palette.h"
#include "SpriteDef.h"

#include <string>
#include <vector>

namespace atlas {

/// Reads one sprite source file (*.spr).
///
///   # a comment line
///   @ name [pivot X Y]            a drawn sprite: the rows that follow, up to a blank line
///   ..kk..
///   .kyyk.
///   @ name [pivot X Y] = a + b@X,Y | map ab cd | rot90 | symx
///
/// A recipe layers sprites (the first one sets the size) and then applies its steps in order
/// (SpriteDef::Step lists them).
class SpriteSource final {
public:
    /// Throws SourceError with the file and line of the first fault.
    static std::vector<SpriteDef> parse(const std::string& path, const Palette& palette);
};

} // namespace atlas
