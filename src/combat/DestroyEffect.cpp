/*
 * Picks the picture's lifetime once, at the first tick, so `count` must be set by then.
 */
#include "combat/DestroyEffect.h"

#include "platform/Object.h"
#include "platform/Time.h"

namespace {
constexpr float shortLife = 0.5f;
constexpr float longLife = 1.0f;
constexpr int rising = 2;
} // namespace

void DestroyEffect::onFirstTick() {
    startSequence(destroy(count != 0 ? longLife : shortLife));
}

platform::Sequence DestroyEffect::destroy(float time) {
    co_await platform::wait(time);
    object().destroy();
}

void DestroyEffect::onFrame() {
    if (count != rising) {
        return;
    }
    temp = transform().position();
    // Over the 1 s life this adds up to about one unit.
    temp.y += time().deltaTime();
    transform().setPosition(temp);
}
