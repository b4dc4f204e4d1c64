#pragma once

// Private to the platform: the sprite atlas as textures, in all eight quarter-turn and mirror
// orientations.
#include <SDL.h>

#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>

namespace platform::detail {

/// SDL's software renderer scales mirrored and turned copies unevenly (a mirrored 4-pixel sprite
/// drawn 24 pixels wide splits 16 : 8), so the atlas is kept as it looks after each of the eight
/// quarter turns and mirrors; every axis-aligned sprite is then an upright, unmirrored copy from one
/// of them, which every backend draws exactly. Each is made when a sprite is first drawn that way, so
/// orientations nothing uses cost nothing.
class AtlasTextures final {
public:
    static constexpr int count = 8;

    AtlasTextures() = default;
    ~AtlasTextures();
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    /// Loads the image; on failure keeps what it had and returns the reason.
    bool load(SDL_Renderer* renderer, const std::filesystem::path& image, std::string& error);
    bool loaded() const { return textures_[0] != nullptr; }
    void reset();

    /// The orientation in which the source's x axis points along `across` and its y axis along
    /// `down` on the target (unit steps along the pixel axes, y down).
    static int variant(glm::ivec2 across, glm::ivec2 down);
    /// Null only when the picture cannot be made (then nothing is drawn from it).
    SDL_Texture* texture(int variant) const;
    glm::vec2 size(int variant) const { return glm::vec2(sizes_[static_cast<std::size_t>(variant)]); }
    /// Where the source rectangle (top-left, size) lies in a variant: its top-left and size.
    std::pair<glm::ivec2, glm::ivec2> rect(int variant, glm::ivec2 position, glm::ivec2 size) const;

private:
    static glm::ivec2 axis(int direction);
    glm::ivec2 map(int variant, glm::ivec2 p) const;
    /// Fills `out` (the variant's size, `outPitch` bytes a row) with the upright atlas `src` as
    /// variant `v` shows it.
    void copyTurned(const void* src, int srcPitch, void* out, int outPitch, int v) const;
    bool make(int variant, std::string& error) const;
    bool makeFromSurface(int variant, std::string& error) const;
    bool makeInPlace(int variant, std::string& error) const;

    SDL_Renderer* renderer_ = nullptr;
    /// The atlas as loaded, the source of every orientation; with the software renderer only until
    /// the upright texture holds it (its pixels are then read in place).
    mutable SDL_Surface* pixels_ = nullptr;
    /// SDL's software renderer keeps a texture's pixels in memory, where they can be written and read.
    bool software_ = false;
    mutable std::array<SDL_Texture*, count> textures_{};
    mutable std::array<bool, count> failed_{};
    std::array<glm::ivec2, count> sizes_{};
    glm::ivec2 source_{0};
};

} // namespace platform::detail
