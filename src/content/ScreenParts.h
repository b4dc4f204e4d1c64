#pragma once

#include "platform/Color.h"
#include "platform/ui/TextAnchor.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace platform {
class Object;
class Text;
class UiImage;
} // namespace platform

/// Pieces the title and level-pick builders share, in the look of the battle screen: flat dark
/// ground, the atlas's nine-sliced frames and buttons, bold white lettering with a black outline.
namespace content {

/// The battle's dark ground.
inline constexpr platform::Color screenGround{0.05f, 0.06f, 0.08f, 1.0f};

/// A UI object under `parent`: pivot at the anchor point of the parent, moved by `position`.
platform::Object& uiObject(platform::Object& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
/// An object that fills its parent.
platform::Object& filling(platform::Object& parent, const std::string& name);
/// Bold outlined text filling `parent` (made as its child).
platform::Text& caption(platform::Object& parent, const std::string& name, const std::string& text,
                        float size, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
/// A nine-sliced image of the atlas (border in sprite pixels, `scale` reference pixels per sprite pixel).
platform::UiImage& slicedImage(platform::Object& o, const std::string& sprite, float border, float scale);
/// Makes `o` a button calling `onClick`.
void makeButton(platform::Object& o, std::function<void()> onClick);
/// A white glyph of the atlas centred on `parent`, `size` reference pixels square.
platform::UiImage& glyph(platform::Object& parent, const std::string& name, const std::string& sprite,
                         float size, glm::vec2 position = glm::vec2(0.0f));

} // namespace content
