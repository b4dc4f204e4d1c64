#pragma once

#include "Palette.h"
#include "SpriteDef.h"
#include "SpriteResolver.h"

#include <memory>
#include <string>
#include <vector>

namespace atlas {

/// Reads a sprite folder (palette.pal and every *.spr) and writes the atlas and the contact sheet.
class AtlasBuilder final {
public:
    /// Loads and checks every source; throws SourceError for the first fault.
    explicit AtlasBuilder(const std::string& sourceDir);

    /// Writes <dir>/atlas.png and <dir>/atlas.json.
    void writeAtlas(const std::string& dir);
    void writeSheet(const std::string& path, const std::string& fontPath);
    /// Writes the sprite `name` as a `size` x `size` PNG; throws for an unknown sprite.
    void writeIcon(const std::string& name, int size, const std::string& path);

    /// Exported sprites in source order (files by name, sprites as written).
    const std::vector<const SpriteDef*>& exported() const { return exported_; }

private:
    Palette palette_;
    std::vector<SpriteDef> defs_;
    std::vector<const SpriteDef*> exported_;
    std::unique_ptr<SpriteResolver> resolver_;
};

} // namespace atlas
