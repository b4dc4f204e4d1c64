/*
 * Starts the removal wait and sets the scale on the first tick, replacing whatever scale the
 * pop-up had before.
 */
#include "combat/DestroyPoint.h"

#include "platform/Object.h"

namespace {
constexpr float lifetime = 1.0f;
constexpr float popScale = 1.5f;
} // namespace

void DestroyPoint::onFirstTick() {
    startSequence(destroy());
    transform().setLocalScale(glm::vec3(popScale));
}

platform::Sequence DestroyPoint::destroy() {
    co_await platform::wait(lifetime);
    object().destroy();
}
