#include "combat/BotBullet.h"

#include "combat/SoundManager.h"
#include "platform/Object.h"

namespace {
constexpr float shotLifetime = 2.5f;
} // namespace

void BotBullet::onFirstTick() {
    if (!soundManager) {
        soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    }
    startSequence(DestroyAfterTime(shotLifetime));
}

platform::Sequence BotBullet::DestroyAfterTime(float time) {
    co_await platform::wait(time);
    object().destroy();
}

void BotBullet::onTriggerBegin(const platform::Contact& contact) {
    platform::Object* other = contact.other.get();
    const std::string& tag = contact.otherTag;
    if (other && (tag == "Brick" || tag == "Bullet")) {
        other->destroy();
    }
    if (tag == "Player" || tag == "MainHouse") {
        const int before = count;
        count += 1;
        if (before == 0 && other) {
            other->sendMessage(tag == "Player" ? "GetShooted" : "Explore");
        }
    }
    if (explore_bullet_effect) {
        scene().instantiate(explore_bullet_effect, {transform().position(), transform().localRotation()});
    }
    if (soundManager) {
        soundManager->BotShootSound();
    }
    object().destroy();
}
