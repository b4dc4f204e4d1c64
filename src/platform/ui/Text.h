#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace platform {

/// A text label on a UI object, drawn in its RectTransform's rectangle with the DejaVu fonts. Lines
/// break only at "\n"; text wider than the rectangle runs past it.
class Text final : public Component {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    /// In reference pixels (the canvas scales it); default 32.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    /// Multiplies the white glyphs; default white.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    /// DejaVuSans-Bold instead of DejaVuSans.
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    /// An outline of `width` reference pixels round every glyph; width 0 (default) draws none.
    void setOutline(float width, Color color) {
        outlineWidth_ = width;
        outlineColor_ = color;
    }
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    /// Whether the label takes touches (and so hides what is under it); default false.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    std::string text_;
    float fontSize_ = 32.0f;
    Color color_ = Color::white();
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    float outlineWidth_ = 0.0f;
    Color outlineColor_ = Color::black();
    bool raycastTarget_ = false;
};

} // namespace platform
