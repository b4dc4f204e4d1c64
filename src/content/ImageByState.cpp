/*
 * Each frame the animator's state name is looked up in the list and its sprite put on the image,
 * but only when it differs; a state not listed leaves the picture unchanged.
 */
#include "content/ImageByState.h"

#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ui/UiImage.h"

namespace content {

void ImageByState::onFrame() {
    const auto* anim = object().getComponent<platform::Animator>();
    auto* image = object().getComponent<platform::UiImage>();
    if (!anim || !image) {
        return;
    }
    for (const auto& [state, sprite] : sprites_) {
        if (state == anim->currentStateName() && image->sprite() != sprite) {
            image->setSprite(sprite);
        }
    }
}

} // namespace content
