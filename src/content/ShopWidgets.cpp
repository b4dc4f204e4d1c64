/*
 * Makes the basic pieces from which the shop's screens are put together. Each function starts with
 * box(), which fixes the anchor at the parent's centre, then adds its components and returns a
 * reference, so the caller can adjust the piece or take a handle to it.
 */
#include "content/ShopWidgets.h"

#include "content/ScreenParts.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace content::shopui {

namespace {
constexpr float wideBorder = 8.0f;      // the "button_wide" sprite's nine-slice edge, in its pixels
// Each edge is drawn 8 * 4 = 32 reference pixels thick, so a button less than 64 high or wide has
// no room for both its borders.
constexpr float wideBorderScale = 4.0f; // reference pixels per sprite pixel of it
} // namespace

// The anchor {0.5, 0.5} makes positions signed offsets: negative x is left and negative y is down.
platform::Object& box(platform::Object& parent, const std::string& name, glm::vec2 size, glm::vec2 position) {
    return uiObject(parent, name, {0.5f, 0.5f}, size, position);
}

// The style is the shared default; a caller wanting plain text turns bold off on the returned
// label.
platform::Text& label(platform::Object& parent, const std::string& name, const std::string& text, float size,
                      glm::vec2 boxSize, glm::vec2 position, platform::Color color,
                      platform::TextAnchor alignment) {
    platform::Object& o = box(parent, name, boxSize, position);
    auto& t = o.addComponent<platform::Text>(text);
    t.setFontSize(size);
    t.setBold(true);
    t.setOutline(3.0f, platform::Color::black());
    t.setColor(color);
    t.setAlignment(alignment);
    return t;
}

platform::UiImage& picture(platform::Object& parent, const std::string& name, const std::string& sprite,
                           glm::vec2 size, glm::vec2 position) {
    platform::Object& o = box(parent, name, size, position);
    auto& image = o.addComponent<platform::UiImage>(sprite);
    image.setPreserveAspect(true);
    // Pictures often lie on buttons, so a press on the icon has to reach the button under it.
    image.setRaycastTarget(false);
    return image;
}

platform::Object& wideButton(platform::Object& parent, const std::string& name, glm::vec2 size,
                             glm::vec2 position, std::function<void()> onClick) {
    platform::Object& o = box(parent, name, size, position);
    slicedImage(o, "button_wide", wideBorder, wideBorderScale);
    makeButton(o, std::move(onClick));
    return o;
}

} // namespace content::shopui
