/*
 * Builds the rate prompt as one hidden tree: a shade filling the parent, a window on it, two
 * labels, five star buttons, then "Rate" and "Later". The caller gets the root to show and hide
 * and the star buttons in order, while clicks go straight to the three callbacks it passed in. The
 * root carries its own focus scope, and everything is in place before it is switched off.
 */
#include "content/GameOverRatePrompt.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace content {

namespace {

// Adapts a callback without arguments to the button handler's signature. An empty callback is
// allowed and makes a button that does nothing.
std::function<void(platform::Object&)> ignoringButton(std::function<void()> fn) {
    return [fn = std::move(fn)](platform::Object&) {
        if (fn) {
            fn();
        }
    };
}

} // namespace

RatePrompt buildRatePrompt(platform::Object& parent, const RatePromptDef& def, std::function<void()> onStar,
                           std::function<void()> onRate, std::function<void()> onLater) {
    platform::Object& root = parent.scene().createObject("PanelRate", &parent);
    kit::fillParent(root);
    root.addComponent<platform::UiImage>("", def.shade);
    auto& scope = root.addComponent<platform::FocusScope>();
    platform::Object& window = kit::window(root, def.windowSize, def.frameScale);
    const float width = def.windowSize.x - 80.0f;
    kit::label(window, "Title", def.title, def.titleSize, {0.5f, 0.5f}, {width, def.titleSize * 1.4f},
               {0.0f, def.titleY});
    kit::label(window, "Text", def.text, def.textSize, {0.5f, 0.5f}, {width, def.textSize * 1.4f},
               {0.0f, def.textY})
        .setBold(false);
    RatePrompt made;
    made.root = &root;
    for (std::size_t i = 0; i < made.stars.size(); ++i) {
        // Index 2 sits at x = 0; with a spacing of 160 the stars stand at -320, -160, 0, 160 and
        // 320.
        const float x = (static_cast<float>(i) - 2.0f) * def.starSpacing;
        // `onStar` is copied for each star, as all five need it; the two buttons below can take
        // theirs by move.
        platform::Object& star =
            kit::iconButton(window, "Star" + std::to_string(i + 1), def.starEmpty, {x, def.starsY},
                            def.starSize, def.starIconSize, ignoringButton(onStar));
        made.stars[i] = star.getComponent<platform::Button>();
    }
    const float half = def.buttonSpacing / 2.0f;
    kit::wideButton(window, "Rate", "RATE", "star_filled", {-half, def.buttonsY}, def.button,
                    ignoringButton(std::move(onRate)));
    platform::Object& later = kit::wideButton(window, "Later", "LATER", "", {half, def.buttonsY}, def.button,
                                              ignoringButton(std::move(onLater)));
    scope.setBackButton(&later);
    root.setActive(false);
    return made;
}

} // namespace content
