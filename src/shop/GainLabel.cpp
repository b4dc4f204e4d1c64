/*
 * Raises the label at an even pace and destroys its object when its time is up.
 */
#include "shop/GainLabel.h"

#include "platform/Object.h"
#include "platform/Time.h"

void GainLabel::onFrame() {
    const float dt = time().deltaTime();
    age_ += dt;
    // Guards the division: a label with no lifetime does not rise and goes on its first frame.
    if (timeLive > 0.0f) {
        glm::vec3 at = transform().localPosition();
        at.y += rise * dt / timeLive;
        transform().setLocalPosition(at);
    }
    if (age_ >= timeLive) {
        object().destroy();
    }
}
