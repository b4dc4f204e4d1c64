/*
 * Removes its object halfway through the second play of its animation; without an Animator the
 * object stays.
 */
#include "combat/spawnEffect.h"

#include "platform/Animator.h"
#include "platform/Object.h"

namespace {
constexpr float plays = 1.5f;
} // namespace

void spawnEffect::onFirstTick() {
    anim = platform::handleOf(object().getComponent<platform::Animator>());
}

void spawnEffect::onFrame() {
    if (anim && anim->normalizedTime() >= plays) {
        object().destroy();
    }
}
