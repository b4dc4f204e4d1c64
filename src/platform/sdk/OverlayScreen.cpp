/*
 * Builds a canvas in the engine's scene for an SDK screen, offers helpers that fill it, and takes
 * it all down again. The root is kept as a handle, so the code can tell when the scene has
 * destroyed it first. A pausing screen stores the time scale on opening, and close(), which the
 * destructor also calls, settles it.
 */
#include "platform/sdk/OverlayScreen.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform::sdk {

OverlayScreen::OverlayScreen(Engine& engine, std::string name, int sortOrder, bool pauses)
    : engine_(engine), pauses_(pauses) {
    Object& root = engine.scene().createObject(std::move(name));
    root.markSurviveLoads();
    auto& canvas = root.addComponent<Canvas>();
    canvas.setReferenceResolution(referenceSize);
    canvas.setMatchWidthOrHeight(1.0f);
    canvas.setSortOrder(sortOrder);
    // An outside SDK's screen covers the whole display, notch included.
    canvas.setFitSafeArea(false);
    root_ = root.handle();
    if (pauses_) {
        // The scale has to be read before it is set to 0. If the game was already paused, 0 is
        // what is found and later put back.
        foundScale_ = engine.time().timeScale();
        engine.time().setTimeScale(0.0f);
    }
}

OverlayScreen::~OverlayScreen() {
    close();
}

void OverlayScreen::close() {
    // The objects may have gone with the scene already; the time scale below is still dealt with
    // in that case.
    if (root_) {
        root_->destroy();
        root_ = {};
    }
    if (pauses_) {
        // Clearing the flag makes a second close(), such as the destructor's, leave the time scale
        // alone.
        pauses_ = false;
        // The game may have paused or resumed meanwhile (a reward resumes the battle): keep its choice.
        if (engine_.time().timeScale() == 0.0f) {
            engine_.time().setTimeScale(foundScale_);
        }
    }
}

void OverlayScreen::holdFocus(Object& first, Object& back) {
    // The scope is added to the root, so this needs an open screen, and one call per screen is
    // enough.
    auto& scope = root_->addComponent<FocusScope>();
    scope.setFirstFocus(&first);
    scope.setBackButton(&back);
}

// Callers use it in two ways: anchors {0,0} to {1,1} with no extra size for a full backdrop, or
// two equal anchors with a size for a fixed box.
Object& OverlayScreen::panel(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                             glm::vec2 sizeDelta, Color color, Object* parent) {
    Object& o = engine_.scene().createObject(name, parent ? parent : &*root_);
    auto& rect = o.addComponent<RectTransform>();
    rect.setAnchorMin(anchorMin);
    rect.setAnchorMax(anchorMax);
    rect.setSizeDelta(sizeDelta);
    o.addComponent<UiImage>(std::string{}, color);
    return o;
}

Text& OverlayScreen::label(const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                           std::string text, float fontSize, TextAnchor alignment) {
    Object& o = engine_.scene().createObject(name, &parent);
    auto& rect = o.addComponent<RectTransform>();
    rect.setAnchor(anchor);
    rect.setSizeDelta(size);
    auto& t = o.addComponent<Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
    return t;
}

Object& OverlayScreen::button(const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                              std::string text, std::function<void()> onClick) {
    Object& o = panel(name, anchor, anchor, size, Color::bytes(235, 235, 235), &parent);
    o.addComponent<Button>(std::move(onClick));
    // The caption is a child of the button and goes with it. Its font is 40% of the button's
    // height, so a 96 high button gets 38.4.
    Text& t = label(name + " Label", o, {0.5f, 0.5f}, size, std::move(text), size.y * 0.4f);
    t.setColor(Color::bytes(30, 30, 30));
    t.setBold(true);
    return o;
}

} // namespace platform::sdk
