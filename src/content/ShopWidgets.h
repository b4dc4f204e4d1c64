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

/// Small builders the shop's screens share, over the screens' own pieces (`ScreenParts.h`): UI objects
/// placed from the parent's centre.
namespace content::shopui {

/// A UI object of `size` whose centre is `position` from the parent's centre.
platform::Object& box(platform::Object& parent, const std::string& name, glm::vec2 size, glm::vec2 position);
/// A bold outlined label in its own box.
platform::Text& label(platform::Object& parent, const std::string& name, const std::string& text, float size,
                      glm::vec2 boxSize, glm::vec2 position, platform::Color color = platform::Color::white(),
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
/// A picture that takes no touches.
platform::UiImage& picture(platform::Object& parent, const std::string& name, const std::string& sprite,
                           glm::vec2 size, glm::vec2 position);
/// A wide nine-sliced button calling `onClick`.
platform::Object& wideButton(platform::Object& parent, const std::string& name, glm::vec2 size,
                             glm::vec2 position, std::function<void()> onClick);

} // namespace content::shopui
