/*
 * Turns the atlas's JSON text into a list of sprites and a name-to-index map that lookups go
 * through. Loading hands the text to the parser, which empties the sheet, checks each entry and
 * installs the list only once all have passed, so one bad sprite leaves the sheet empty rather
 * than half filled. Each attempt, failed or not, raises the generation once, so that holders of
 * sprite pointers look them up again.
 */
#include "platform/SpriteSheet.h"

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Beyond these no atlas the game can load has its sprites: pictures are refused above 4096 pixels a
// side, and a scale outside them would turn every sprite into a speck or a wall.
constexpr std::int64_t maxPixel = 1 << 16;
constexpr double minPixelsPerUnit = 1e-3;
constexpr double maxPixelsPerUnit = 1e6;
constexpr double maxPivot = 1e3;

// Writes `out` only after every check has passed. A missing pivot means the centre, but a pivot of
// the wrong shape rejects the sprite.
bool readSprite(const std::string& name, const nlohmann::json& j, float ppu, Sprite& out) {
    if (!j.is_object()) {
        return false;
    }
    auto integer = [&](const char* key, int& v) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) {
            return false;
        }
        // Positive numbers come as unsigned 64-bit ones, which a signed read would wrap.
        if (it->is_number_unsigned() ? it->get<std::uint64_t>() > maxPixel
                                     : it->get<std::int64_t>() < -maxPixel) {
            return false;
        }
        // In range by now, at most 65536, so the narrowing to int loses nothing.
        const std::int64_t value = it->get<std::int64_t>();
        v = static_cast<int>(value);
        return true;
    };
    glm::ivec4 r{0};
    if (!integer("x", r.x) || !integer("y", r.y) || !integer("w", r.z) || !integer("h", r.w) || r.x < 0 ||
        r.y < 0 || r.z <= 0 || r.w <= 0) {
        return false;
    }
    glm::vec2 pivot{0.5f};
    if (auto p = j.find("pivot"); p != j.end()) {
        if (!p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) {
            return false;
        }
        const double px = (*p)[0].get<double>();
        const double py = (*p)[1].get<double>();
        // Written as a negated `<=` so that NaN fails too.
        if (!(std::abs(px) <= maxPivot) || !(std::abs(py) <= maxPivot)) {
            return false;
        }
        pivot = {static_cast<float>(px), static_cast<float>(py)};
    }
    out.name = name;
    out.position = {r.x, r.y};
    out.size = {r.z, r.w};
    out.pivot = pivot;
    // A 32 by 16 pixel sprite at 16 pixels per unit is 2 by 1 world units; the caller has already
    // ruled out a zero divisor.
    out.worldSize = glm::vec2(out.size) / ppu;
    return true;
}

} // namespace

void SpriteSheet::clear() {
    sprites_.clear();
    index_.clear();
    ++generation_;
}

bool SpriteSheet::parse(std::string_view text) {
    clear();
    if (Json::nestsTooDeep(text)) {
        return false;
    }
    // With exceptions off, bad syntax gives a discarded value, which is not an object and so fails
    // the next test.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("pixelsPerUnit") || !doc["pixelsPerUnit"].is_number() ||
        !doc.contains("sprites") || !doc["sprites"].is_object()) {
        return false;
    }
    const double ppu = doc["pixelsPerUnit"].get<double>();
    if (!(ppu >= minPixelsPerUnit && ppu <= maxPixelsPerUnit)) {
        return false;
    }
    std::vector<Sprite> sprites;
    for (const auto& [name, entry] : doc["sprites"].items()) {
        Sprite s;
        if (!readSprite(name, entry, static_cast<float>(ppu), s)) {
            return false;
        }
        sprites.push_back(std::move(s));
    }
    pixelsPerUnit_ = static_cast<float>(ppu);
    sprites_ = std::move(sprites);
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        // Object keys are unique once parsed, so each sprite gets its own entry.
        index_.emplace(sprites_[i].name, i);
    }
    return true;
}

bool SpriteSheet::load(const std::filesystem::path& dir, Log& log) {
    const auto file = dir / "atlas.json";
    imagePath_ = dir / "atlas.png";
    const auto text = Files::readAll(file);
    if (!text) {
        // parse() is not reached on this path, so the old sprites are dropped here.
        clear();
        log.warn("no sprite atlas at " + file.string() + ": sprites have no size and draw nothing");
        return false;
    }
    if (!parse(*text)) {
        // parse() returns only false, so the depth test runs again to choose the wording.
        const std::string why = Json::nestsTooDeep(*text) ? "is " + Json::tooDeepProblem() : "is malformed";
        log.error("sprite atlas " + file.string() + " " + why + ": sprites have no size and draw nothing");
        return false;
    }
    return true;
}

const Sprite* SpriteSheet::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

} // namespace platform
