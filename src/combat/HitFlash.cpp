/*
 * Lights an overlay sprite on hits the tank outlives and hides it again from a timed sequence.
 */
#include "combat/HitFlash.h"

#include "combat/Bot.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

void HitFlash::onCreate() {
    handleMessage("GetShooted", [this] { hit(); });
    if (platform::SpriteRenderer* s = flash.get()) {
        s->setVisible(false);
    }
}

// A hit that destroys the tank shows its explosion instead.
void HitFlash::hit() {
    const Bot* bot = object().getComponent<Bot>();
    if (bot == nullptr || bot->live <= 0.0f || !flash) {
        return;
    }
    ++flashes_;
    // With the default 0.08 s, a hit 0.05 s into a flash drops the old hide, so the overlay stays
    // lit until 0.13 s.
    stopSequences();
    startSequence(show());
}

platform::Sequence HitFlash::show() {
    if (platform::SpriteRenderer* s = flash.get()) {
        s->setVisible(true);
    }
    co_await platform::wait(seconds);
    // Looked up again, as the sprite may have gone during the wait.
    if (platform::SpriteRenderer* s = flash.get()) {
        s->setVisible(false);
    }
}
