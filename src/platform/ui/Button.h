#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

#include <functional>

namespace platform {

/// A pressable UI object. A press makes it the scene's selected UI object (UiState::selected); a
/// release that is still on its rectangle, after a press that did not turn into a scroll, clicks it.
/// A button that is not interactable takes no press and no click (and still hides what is under it);
/// the UiImage on its object is then drawn multiplied by the disabled tint.
class Button final : public Component {
public:
    Button() = default;
    explicit Button(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    /// Called on a click. The handler may destroy the button or load a scene.
    void setOnClick(std::function<void()> fn) { onClick_ = std::move(fn); }
    /// Default: grey, half transparent.
    Color disabledTint() const { return disabledTint_; }
    void setDisabledTint(Color c) { disabledTint_ = c; }

    /// Clicks as a finished tap would: selects the button and calls the handler, when the button is
    /// interactable and active. Returns whether it did.
    bool click();
    /// UI layer: a press landed on the button; it becomes the selected object when it can take it.
    bool press();

private:
    std::function<void()> onClick_;
    Color disabledTint_ = {0.78f, 0.78f, 0.78f, 0.5f};
    bool interactable_ = true;
};

} // namespace platform
