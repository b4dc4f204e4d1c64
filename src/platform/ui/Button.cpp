#include "platform/ui/Button.h"

#include "platform/Object.h"
#include "platform/ui/UiState.h"

namespace platform {

bool Button::press() {
    if (!interactable_ || !isActiveAndEnabled()) {
        return false;
    }
    scene().service<UiState>().setSelected(object().handle());
    return true;
}

bool Button::click() {
    if (!press()) {
        return false;
    }
    // A copy: the handler may destroy this button, and the function with it.
    if (auto fn = onClick_) {
        fn();
    }
    return true;
}

} // namespace platform
