#pragma once

#include "platform/Color.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace platform {
class Object;
class Text;
} // namespace platform

/// The pieces the battle's panels and the result screen are made of, in the look of the battle
/// controls: nine-sliced frames, wide buttons with a glyph and a caption, square glyph buttons and
/// outlined bold labels. Sizes are reference pixels of the parent canvas.
namespace content::kit {

/// A full-parent rectangle, e.g. a panel's shade.
void fillParent(platform::Object& o);
/// A child with a rectangle of `size` whose centre sits `position` from the `anchor` point.
platform::Object& box(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 position);
/// A framed window (the "panel" sprite) in the middle of `parent`.
platform::Object& window(platform::Object& parent, glm::vec2 size, float frameScale);
/// An outlined, bold label.
platform::Text& label(platform::Object& parent, const std::string& name, const std::string& text, float size,
                      glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 position);

struct ButtonLook {
    glm::vec2 size{300.0f, 112.0f};
    float frameScale = 3.0f; ///< reference pixels per sprite pixel of the frame's border
    float iconSize = 60.0f;
    float captionSize = 40.0f;
};
/// A wide button named `name` (which screens act on), with the glyph `icon` in a child "Icon" and
/// `caption` beside it; `onClick` gets the button's own object.
platform::Object& wideButton(platform::Object& parent, const std::string& name, const std::string& caption,
                             const std::string& icon, glm::vec2 position, const ButtonLook& look,
                             std::function<void(platform::Object&)> onClick);
/// A square button with only a glyph (child "Icon").
platform::Object& iconButton(platform::Object& parent, const std::string& name, const std::string& icon,
                             glm::vec2 position, float size, float iconSize,
                             std::function<void(platform::Object&)> onClick);

} // namespace content::kit
