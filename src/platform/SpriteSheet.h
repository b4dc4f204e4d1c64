#pragma once

#include <cstddef>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Log;

/// One sprite of the atlas.
struct Sprite {
    std::string name;
    glm::ivec2 position{0};    ///< top-left pixel in the atlas image
    glm::ivec2 size{0};        ///< pixels
    glm::vec2 pivot{0.5f};     ///< fraction of the size, from the top-left (y down); (0.5, 0.5) = centre
    glm::vec2 worldSize{0.0f}; ///< size / pixelsPerUnit, in world units
};

/// The sprite atlas's metadata (`atlas.json`): names, pixel rectangles, pivots and world sizes.
/// Needs no video, so logic tests know sprite bounds; the renderer draws from the matching image.
class SpriteSheet final {
public:
    /// Reads `<dir>/atlas.json`. On a missing or malformed file it logs one line and stays empty.
    bool load(const std::filesystem::path& dir, Log& log);
    /// Replaces the contents with the sprites of `json`; false (and empty) when it is not an atlas.
    bool parse(std::string_view json);

    /// Null when there is no sprite of that name. Pointers stay valid until the next load or parse.
    const Sprite* find(std::string_view name) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    std::size_t size() const { return sprites_.size(); }
    bool empty() const { return sprites_.empty(); }
    /// The image that goes with the metadata (`<dir>/atlas.png`); empty before a load.
    const std::filesystem::path& imagePath() const { return imagePath_; }
    /// Changes on every load or parse, so holders of Sprite pointers know to look them up again.
    unsigned generation() const { return generation_; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void clear();

    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
    float pixelsPerUnit_ = 100.0f;
    std::filesystem::path imagePath_;
    unsigned generation_ = 0;
};

} // namespace platform
