/*
 * Turns a folder of sprite sources into a packed atlas, a contact sheet or a single icon. The
 * constructor does all the loading: palette first, then the definitions, then every grid, so the
 * write methods work from data that has already been resolved. They share the list of exported
 * sprites, which points into the stored definitions, and fetch pixels from the resolver by name.
 * The atlas and icon files are written under a .tmp name and then renamed.
 */
#include "AtlasBuilder.h"

#include "AtlasPacker.h"
#include "ContactSheet.h"
#include "Image.h"
#include "SourceError.h"
#include "SpriteSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace atlas {

namespace fs = std::filesystem;

namespace {

// One map tile is 16 px and 0.24 world units.
constexpr double kPixelsPerUnit = 66.6667;

// Directory iteration has no specified order, so the sort is what makes the source order the same
// on every machine. Subfolders are not searched.
std::vector<std::string> sourceFiles(const std::string& dir) {
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".spr") {
            files.push_back(e.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
void replaceFile(const fs::path& tmp, const fs::path& target) {
    fs::rename(tmp, target);
}

// One sprite a line, so a diff of the atlas shows what moved.
void writeJson(const std::string& path, const nlohmann::json& sprites) {
    std::ofstream out(path);
    out << "{\"pixelsPerUnit\": " << kPixelsPerUnit << ",\n \"sprites\": {";
    // The first entry is preceded by a bare newline and later ones by a comma too, so no comma
    // trails after the last.
    const char* separator = "\n";
    for (const auto& [name, rect] : sprites.items()) {
        out << separator << "  " << nlohmann::json(name).dump() << ": " << rect.dump();
        separator = ",\n";
    }
    out << "\n }}\n";
    // Throwing here comes before writeAtlas renames anything, so the previous atlas stays in
    // place.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

AtlasBuilder::AtlasBuilder(const std::string& sourceDir)
    : palette_(Palette::load(sourceDir + "/palette.pal")) {
    std::vector<std::string> files = sourceFiles(sourceDir);
    if (files.empty()) {
        throw SourceError(sourceDir, 0, "no *.spr sprite sources");
    }
    for (const std::string& file : files) {
        std::vector<SpriteDef> defs = SpriteSource::parse(file, palette_);
        std::move(defs.begin(), defs.end(), std::back_inserter(defs_));
    }
    // From here on defs_ must not grow or be reordered: exported_ keeps pointers to its elements,
    // and a reallocation would leave them dangling.
    resolver_ = std::make_unique<SpriteResolver>(defs_);
    for (const SpriteDef& def : defs_) {
        // The result is dropped on purpose. Asking for every grid now, parts included, brings
        // faults out in the constructor, even in a part that no sprite uses.
        resolver_->grid(def.name);
        if (!def.isPart()) {
            exported_.push_back(&def);
        }
    }
}

void AtlasBuilder::writeAtlas(const std::string& dir) {
    std::vector<Placement> sizes;
    for (const SpriteDef* def : exported_) {
        const CharGrid& g = resolver_->grid(def->name);
        // Only name and size matter here; the packer fills in the zero positions.
        sizes.push_back({def->name, 0, 0, g.width(), g.height()});
    }
    AtlasPacker packer;
    // Packing must come before the image is made, as it decides the image's width and height.
    packer.pack(std::move(sizes));
    Image image(packer.width(), packer.height());
    nlohmann::json sprites = nlohmann::json::object();
    for (const Placement& p : packer.placements()) {
        image.draw(resolver_->grid(p.name), palette_, p.x, p.y);
        // Has to follow the draw, since it spreads the sprite's edge pixels into the gutter.
        image.extrude(p.x, p.y, p.w, p.h);
        // Placements come back in packing order, not source order, so the definition is found by
        // name. The search cannot fail, because every placement was made from exported_.
        const SpriteDef* def = *std::find_if(exported_.begin(), exported_.end(),
                                             [&](const SpriteDef* d) { return d->name == p.name; });
        sprites[p.name] = {
            {"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}, {"pivot", {def->pivotX, def->pivotY}}};
    }
    fs::create_directories(dir);
    fs::path png = fs::path(dir) / "atlas.png";
    fs::path json = fs::path(dir) / "atlas.json";
    // Both temporary files are finished before either rename, so a failure while writing leaves
    // the old PNG and JSON as a matching pair.
    image.savePng(png.string() + ".tmp");
    writeJson(json.string() + ".tmp", sprites);
    replaceFile(png.string() + ".tmp", png);
    replaceFile(json.string() + ".tmp", json);
}

void AtlasBuilder::writeSheet(const std::string& path, const std::string& fontPath) {
    std::vector<ContactSheet::Entry> entries;
    for (const SpriteDef* def : exported_) {
        // The entry holds the grid's address, not a copy, and only the file name of the source
        // path.
        entries.push_back({def->name, fs::path(def->file).filename().string(), &resolver_->grid(def->name)});
    }
    ContactSheet(palette_, fontPath).write(entries, path);
}

void AtlasBuilder::writeIcon(const std::string& name, int size, const std::string& path) {
    // Only exported sprites are searched, so the name of a part is refused like an unknown one.
    const auto it =
        std::find_if(exported_.begin(), exported_.end(), [&](const SpriteDef* d) { return d->name == name; });
    if (it == exported_.end()) {
        throw std::runtime_error("no sprite named " + name + " for the icon");
    }
    const CharGrid& grid = resolver_->grid(name);
    Image image(grid.width(), grid.height());
    image.draw(grid, palette_, 0, 0);
    fs::path target(path);
    // A bare file name has no parent, and then there is no folder to create.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path());
    }
    image.resampled(size, size).savePng(path + ".tmp");
    replaceFile(path + ".tmp", target);
}

} // namespace atlas
