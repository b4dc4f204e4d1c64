#include "combat/BulletExploreBot.h"

#include "platform/Object.h"

namespace {
constexpr float removalDelay = 0.15f;
} // namespace

platform::Sequence BulletExploreBot::DestroyAfterTime(float time) {
    co_await platform::wait(time);
    object().destroy();
}

void BulletExploreBot::onTriggerBegin(const platform::Contact&) {
    startSequence(DestroyAfterTime(removalDelay));
}
