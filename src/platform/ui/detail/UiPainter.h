#pragma once

// Private to the platform: draws UI images and labels with SDL.
#include "platform/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {
class UiImage;
class Log;
class RectTransform;
class SpriteSheet;
class Text;
} // namespace platform

namespace platform::detail {

class FlatFill;
class ScaledPieces;
class ScreenBlend;
class TextCache;

/// A rectangle on the screen in pixels (y up) before its turn by `angle` degrees (counter-clockwise)
/// about its centre; `scale` is screen pixels per local unit of the object it came from.
struct Quad {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 scale{1.0f};
    float angle = 0.0f;
    bool flipped = false;

    static Quad of(const RectTransform& rect);
};

class UiPainter final {
public:
    UiPainter(SDL_Renderer* renderer, SDL_Texture* atlas, const SpriteSheet& sheet, TextCache& text,
              ScaledPieces* pieces, ScreenBlend& blend, const FlatFill& flat, Log& log);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// Limits drawing to a screen rectangle (y up); a huge one lifts the limit.
    void clip(const Rect& screen);
    void image(const Quad& q, const UiImage& image, Color tint);
    void text(const Quad& q, const std::string& text, float fontSize, Color color, TextAnchor alignment,
              bool bold, float outlineWidth, Color outlineColor);
    void flat(const Quad& q, Color color);

private:
    /// Draws `src` of `texture` on a part of the quad (pixels from its lower-left corner, y up).
    /// `pixels`: the whole texture's, when known (it may then be blended without SDL).
    void piece(const Quad& q, SDL_Texture* texture, const SDL_Rect* src, Rect local,
               const std::vector<std::uint32_t>* pixels = nullptr);
    void simple(const Quad& q, const UiImage& image, SDL_Rect sprite);
    void sliced(const Quad& q, const UiImage& image, SDL_Rect sprite);

    SDL_Renderer* renderer_;
    SDL_Texture* atlas_;
    const SpriteSheet& sheet_;
    TextCache& text_;
    ScaledPieces* pieces_; ///< null: scaled pieces are drawn scaled
    ScreenBlend& blend_;
    const FlatFill& flat_;
    Log& log_;
    float screenHeight_ = 0.0f;
    bool clipped_ = false;
    Rect clip_;
};

} // namespace platform::detail
