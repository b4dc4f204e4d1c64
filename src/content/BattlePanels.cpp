#include "content/BattlePanels.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace content {

namespace {

constexpr glm::vec4 frameBorder{16.0f, 16.0f, 16.0f, 16.0f}; // the "panel" sprite's nine-slice edge

platform::RectTransform& filling(platform::Object& o) {
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.stretch();
    rect.setAnchoredPosition(glm::vec2(0.0f));
    return rect;
}

platform::Text& label(platform::Object& parent, const std::string& name, const std::string& text, float size,
                      glm::vec2 anchor, float height) {
    platform::Object& o = parent.scene().createChild(parent, name);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setSizeDelta({0.0f, height});
    rect.setAnchorMin({0.0f, anchor.y});
    rect.setAnchorMax({1.0f, anchor.y});
    // Said in the template, so the layout wins over the placement of a new panel.
    rect.setAnchoredPosition(glm::vec2(0.0f));
    auto& t = o.addComponent<platform::Text>(text);
    t.setFontSize(size);
    t.setBold(true);
    t.setOutline(3.0f, platform::Color::black());
    return t;
}

} // namespace

platform::Template pausePanelTemplate(const PausePanelDef& def) {
    return [def](platform::Object& root) {
        root.setName("PanelPause");
        filling(root);
        root.addComponent<platform::UiImage>("", def.shade);
        platform::Object& window = root.scene().createChild(root, "Window");
        auto& rect = window.addComponent<platform::RectTransform>();
        rect.setSizeDelta(def.windowSize);
        rect.setAnchoredPosition(glm::vec2(0.0f));
        auto& frame = window.addComponent<platform::UiImage>("panel");
        frame.setBorder(frameBorder);
        frame.setBorderScale(def.frameScale);
        label(window, "Title", def.title, def.titleSize, {0.5f, 0.64f}, def.titleSize * 1.4f);
        label(window, "Hint", def.hint, def.hintSize, {0.5f, 0.3f}, def.hintSize * 1.4f).setBold(false);
    };
}

platform::Template loadingPanelTemplate(const LoadingPanelDef& def) {
    return [def](platform::Object& root) {
        root.setName("PanelLoading");
        filling(root);
        root.addComponent<platform::UiImage>("", def.background);
        label(root, "Text", def.text, def.textSize, {0.5f, 0.5f}, def.textSize * 1.4f);
    };
}

} // namespace content
