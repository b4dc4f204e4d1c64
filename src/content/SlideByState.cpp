/*
 * Recomputes the anchored position from the animator's state and clip time at creation and again
 * every frame, so no slide progress is stored here. Without an Animator or RectTransform it moves
 * nothing.
 */
#include "content/SlideByState.h"

#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace content {

void SlideByState::onCreate() {
    place();
}

void SlideByState::onFrame() {
    place();
}

void SlideByState::place() {
    const auto* anim = object().getComponent<platform::Animator>();
    auto* rect = object().getComponent<platform::RectTransform>();
    if (!anim || !rect) {
        return;
    }
    const std::string& state = anim->currentStateName();
    // Clamped because the easing turns back past 1: 0.5 gives 0.75 and 1 gives 1, but 2 would give
    // 0.
    const float t = std::clamp(anim->normalizedTime(), 0.0f, 1.0f);
    // Eased, so the panel settles instead of stopping dead.
    const float eased = t * (2.0f - t);
    glm::vec2 at = closed_;
    if (state == "Show") {
        at = glm::mix(closed_, open_, eased);
    } else if (state == "Shown") {
        at = open_;
    } else if (state == "Hide") {
        at = glm::mix(open_, closed_, eased);
    }
    rect->setAnchoredPosition(at);
}

} // namespace content
