#include "combat/BulletExplore.h"

#include "combat/Player.h"
#include "combat/PlayerWallHit.h"
#include "combat/ShotLife.h"
#include "combat/SoundManager.h"
#include "platform/Object.h"

namespace {
constexpr float removalDelay = 0.1f;
} // namespace

void BulletExplore::onFirstTick() {
    if (!player) {
        player = platform::handleOf(scene().findObjectOfType<Player>());
    }
    if (!soundManager) {
        soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    }
}

platform::Sequence BulletExplore::DestroyAfterTime(float time) {
    return shot_life::destroyAfter(object(), time);
}

// No first-contact rule here: every tank or base contact is delivered. Each contact starts its own
// removal; the first to end removes the blast.
void BulletExplore::onTriggerBegin(const platform::Contact& contact) {
    platform::Object* other = contact.other.get();
    const std::string& tag = contact.otherTag;
    breakWallHit(contact, player.get(), soundManager.get());
    if (other && tag == "Bot") {
        other->sendMessage("GetShooted");
    }
    if (other && tag == "MainHouse") {
        other->sendMessage("Explore");
    }
    startSequence(DestroyAfterTime(removalDelay));
}
