/*
 * Removes the blast on a timer begun by its first contact; later contacts start timers that would
 * end after it.
 */
#include "combat/BulletExploreBot.h"
#include "combat/ShotLife.h"

#include "platform/Object.h"

namespace {
constexpr float removalDelay = 0.15f;
} // namespace

platform::Sequence BulletExploreBot::DestroyAfterTime(float time) {
    return shot_life::destroyAfter(object(), time);
}

void BulletExploreBot::onTriggerBegin(const platform::Contact&) {
    startSequence(DestroyAfterTime(removalDelay));
}
