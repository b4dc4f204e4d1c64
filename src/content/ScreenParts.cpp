/*
 * Wraps the creation of common UI pieces so that the screen builders share one look. uiObject
 * places a sized box at an anchor and filling stretches one over its parent; caption builds on
 * filling and glyph on uiObject. slicedImage and makeButton instead add a component to an object
 * the caller already has. Most helpers return what they made for further adjustment.
 */
#include "content/ScreenParts.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace content {

namespace {
constexpr float outlineWidth = 3.0f; // as the battle's read-outs
}

platform::Object& uiObject(platform::Object& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 size, glm::vec2 position) {
    platform::Object& o = parent.scene().createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchor(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return o;
}

platform::Object& filling(platform::Object& parent, const std::string& name) {
    platform::Object& o = parent.scene().createObject(name, &parent);
    o.addComponent<platform::RectTransform>().stretch();
    return o;
}

platform::Text& caption(platform::Object& parent, const std::string& name, const std::string& text,
                        float size, platform::TextAnchor alignment) {
    auto& label = filling(parent, name).addComponent<platform::Text>(text);
    label.setFontSize(size);
    label.setBold(true);
    label.setOutline(outlineWidth, platform::Color::black());
    label.setAlignment(alignment);
    return label;
}

// The same border applies to all four sides. Its drawn width is border times scale: 8 x 5 = 40
// reference pixels for the title's wide buttons, 16 x 2 = 32 for its square ones.
platform::UiImage& slicedImage(platform::Object& o, const std::string& sprite, float border, float scale) {
    auto& image = o.addComponent<platform::UiImage>(sprite);
    image.setBorder(glm::vec4(border));
    image.setBorderScale(scale);
    return image;
}

void makeButton(platform::Object& o, std::function<void()> onClick) {
    o.addComponent<platform::Button>(std::move(onClick));
}

platform::UiImage& glyph(platform::Object& parent, const std::string& name, const std::string& sprite,
                         float size, glm::vec2 position) {
    platform::Object& o = uiObject(parent, name, {0.5f, 0.5f}, glm::vec2(size), position);
    auto& image = o.addComponent<platform::UiImage>(sprite);
    // A glyph usually lies on a button, so it must not catch the pointer itself.
    image.setRaycastTarget(false);
    return image;
}

} // namespace content
