/*
 * Polls the animation's play count and destroys the object at the limit; without an Animator it
 * stays.
 */
#include "combat/exploreEffect.h"

#include "platform/Animator.h"
#include "platform/Object.h"

void exploreEffect::onFirstTick() {
    anim = platform::handleOf(object().getComponent<platform::Animator>());
}

void exploreEffect::onFrame() {
    if (anim && anim->normalizedTime() >= timeLive) {
        object().destroy();
    }
}
