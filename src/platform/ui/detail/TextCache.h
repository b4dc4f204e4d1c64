#pragma once

// Private to the platform: DejaVu fonts by size and the pictures of the labels drawn lately.
#include "platform/Color.h"
#include "platform/Scene.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
class Log;
}

namespace platform::detail {

/// How a label is turned into pixels; equal requests share one texture.
struct TextRequest {
    std::string text;
    int pixelSize = 16;
    bool bold = false;
    int outline = 0; ///< pixels; 0 for none
    Color fill;      ///< baked in only with an outline (otherwise white glyphs, tinted when drawn)
    Color outlineColor;
    int lineAlign = 0; ///< 0 left, 1 centre, 2 right, for lines after a "\n"
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// The texture's pixels (ARGB8888, `width` a row) when they are known, else null.
    const std::vector<std::uint32_t>* pixels = nullptr;
};

/// Fonts and label textures of one scene, made on first use and kept while they are drawn: a label
/// not drawn for a while (a counter that moved on, a hidden panel) gives its texture back.
class TextCache final : public SceneService {
public:
    explicit TextCache(Scene& scene);
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Starts a drawing pass on `renderer`; `epoch` changes when the renderer lost its textures.
    /// `keepPixels`: new labels keep a copy of their pixels (to be blended without SDL).
    void beginFrame(SDL_Renderer* renderer, unsigned epoch, bool keepPixels);
    /// Null texture for empty text or when no font could be opened.
    TextTexture get(const TextRequest& request);
    /// Gives back the textures not used for a while.
    void endFrame();
    /// True the first time a missing sprite name is drawn in this scene, so it is logged once.
    bool firstMiss(const std::string& sprite) { return missing_.insert(sprite).second; }

    /// Frames a texture is kept without being drawn.
    static constexpr std::int64_t keepFrames = 30;

private:
    struct Entry {
        TextTexture picture;
        std::int64_t lastUsed = 0;
        std::vector<std::uint32_t> pixels;
    };
    TTF_Font* font(int pixelSize, bool bold, int outline);
    SDL_Surface* render(const TextRequest& request);
    void dropTextures();

    Log& log_;
    SDL_Renderer* renderer_ = nullptr;
    unsigned epoch_ = 0;
    bool ttf_ = false;
    bool fontFailed_ = false;
    bool keepPixels_ = false;
    std::int64_t frame_ = 0;
    /// The regular and the bold font file, read once: every size is opened from these bytes. Opened
    /// from the file, each size read it again in a few hundred small reads.
    std::string fontBytes_[2];
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> missing_;
};

} // namespace platform::detail
