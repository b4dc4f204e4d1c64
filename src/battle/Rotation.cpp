#include "battle/Rotation.h"

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

void Rotation::onFirstTick() {
    selfAnchor = platform::handleOf(object().getComponent<platform::RectTransform>());
}

void Rotation::onFrame() {
    targetRotation += 10.0f;
    // Negative about the axis out of the screen: clockwise, 10 x speed degrees a frame.
    const glm::vec3 r = transform().localRotation();
    transform().setLocalRotation(glm::vec3(r.x, r.y, -(targetRotation * speed)));
}
