/*
 * Supplies the building blocks of the battle panels. Nearly everything goes through box, which
 * makes a child with a placed rectangle; window, label and the two button makers then add images,
 * text and a press handler to it. Parents own the children made here, and the returned references
 * let the caller adjust a piece or take a handle to it.
 */
#include "content/BattlePanelsKit.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace content::kit {

namespace {

constexpr glm::vec4 panelBorder{16.0f, 16.0f, 16.0f, 16.0f};  // the "panel" sprite's nine-slice edge
constexpr glm::vec4 wideButtonBorder{8.0f, 8.0f, 8.0f, 8.0f}; // "button_wide" and "level_button"
constexpr float outlineWidth = 3.0f;

// The handler looks its own object up through a handle at each press, and calls onClick only if
// that object still exists. An empty onClick is allowed: the button can be pressed but does
// nothing.
platform::Button& clickable(platform::Object& o, std::function<void(platform::Object&)> onClick) {
    const platform::Handle<platform::Object> self = o.handle();
    return o.addComponent<platform::Button>([self, onClick = std::move(onClick)] {
        if (platform::Object* button = self.get(); button && onClick) {
            onClick(*button);
        }
    });
}

void glyph(platform::Object& button, const std::string& icon, glm::vec2 anchor, float size, glm::vec2 at) {
    platform::Object& o = box(button, "Icon", anchor, glm::vec2(size), at);
    auto& image = o.addComponent<platform::UiImage>(icon);
    // Otherwise the icon would take the touches that land on it instead of the button underneath.
    image.setRaycastTarget(false);
    image.setPreserveAspect(true);
}

} // namespace

void fillParent(platform::Object& o) {
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.stretch();
    // A stretched rectangle can still carry an offset; zero keeps it from being shifted off its
    // parent.
    rect.setAnchoredPosition(glm::vec2(0.0f));
}

// Leaves the pivot alone, so the position places the box's centre even when the anchor is on an
// edge. An icon anchored to a button's left edge at x 56 has its centre, not its left side, 56 in.
platform::Object& box(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 position) {
    platform::Object& o = parent.scene().createChild(parent, name);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchor(anchor);
    rect.setSizeDelta(size);
    // Said when the object is made, so the layout wins over the placement of a new panel.
    rect.setAnchoredPosition(position);
    return o;
}

platform::Object& window(platform::Object& parent, glm::vec2 size, float frameScale) {
    platform::Object& o = box(parent, "Window", {0.5f, 0.5f}, size, glm::vec2(0.0f));
    auto& frame = o.addComponent<platform::UiImage>("panel");
    frame.setBorder(panelBorder);
    // Scales only the border: 16 sprite pixels at scale 3 give an edge of 48 reference pixels,
    // whatever the window's size.
    frame.setBorderScale(frameScale);
    return o;
}

platform::Text& label(platform::Object& parent, const std::string& name, const std::string& text, float size,
                      glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 position) {
    platform::Object& o = box(parent, name, anchor, boxSize, position);
    auto& t = o.addComponent<platform::Text>(text);
    t.setFontSize(size);
    t.setBold(true);
    t.setOutline(outlineWidth, platform::Color::black());
    return t;
}

platform::Object& wideButton(platform::Object& parent, const std::string& name, const std::string& caption,
                             const std::string& icon, glm::vec2 position, const ButtonLook& look,
                             std::function<void(platform::Object&)> onClick) {
    platform::Object& o = box(parent, name, {0.5f, 0.5f}, look.size, position);
    auto& frame = o.addComponent<platform::UiImage>("button_wide");
    frame.setBorder(wideButtonBorder);
    frame.setBorderScale(look.frameScale);
    clickable(o, std::move(onClick));
    // Half the height, so the icon's centre is as far from the left edge as from the top and
    // bottom. A button 112 high gives 56, and an icon of 60 spans 26 to 86.
    const float inset = look.size.y / 2.0f;
    if (!icon.empty()) {
        glyph(o, icon, {0.0f, 0.5f}, look.iconSize, {inset, 0.0f});
    }
    // Where the caption's space starts: the icon's right edge, or the button's left edge without
    // an icon. For a 300 wide button it is 56 + 30 = 86, so the text box is 214 wide and shifted
    // 43 right, spanning 86 to 300.
    const float textLeft = icon.empty() ? 0.0f : inset + look.iconSize / 2.0f;
    platform::Text& text = label(o, "Text", caption, look.captionSize, {0.5f, 0.5f},
                                 {look.size.x - textLeft, look.size.y}, {textLeft / 2.0f, 0.0f});
    // Replaces the outline of 3 that label has just set with a thinner one.
    text.setOutline(2.0f, platform::Color::black());
    return o;
}

platform::Object& iconButton(platform::Object& parent, const std::string& name, const std::string& icon,
                             glm::vec2 position, float size, float iconSize,
                             std::function<void(platform::Object&)> onClick) {
    platform::Object& o = box(parent, name, {0.5f, 0.5f}, glm::vec2(size), position);
    auto& frame = o.addComponent<platform::UiImage>("level_button");
    frame.setBorder(wideButtonBorder);
    // Fixed here, since this maker takes no ButtonLook: the frame's edge is 8 x 3 = 24 pixels at
    // any button size.
    frame.setBorderScale(3.0f);
    clickable(o, std::move(onClick));
    glyph(o, icon, {0.5f, 0.5f}, iconSize, glm::vec2(0.0f));
    return o;
}

} // namespace content::kit
