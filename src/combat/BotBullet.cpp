#include "combat/BotBullet.h"

#include "combat/ShotLife.h"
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
    return shot_life::destroyAfter(object(), time);
}

// A wall or the base struck by an enemy says so to the first of it and its parents that listens:
// the base's ring hears it and raises the alarm. Nothing else changes.
void BotBullet::tellStruck(platform::Object& struck) {
    for (platform::Object* o = &struck; o != nullptr; o = o->parent()) {
        if (o->sendMessage(struckMessage)) {
            return;
        }
    }
}

void BotBullet::onTriggerBegin(const platform::Contact& contact) {
    platform::Object* other = contact.other.get();
    const std::string& tag = contact.otherTag;
    if (other && (tag == "Brick" || tag == "Rock" || tag == "MainHouse")) {
        tellStruck(*other);
    }
    if (other && (tag == "Brick" || tag == "Bullet")) {
        other->destroy();
    }
    if (tag == "Player" || tag == "MainHouse") {
        if (shot_life::firstHit(count) && other) {
            other->sendMessage(tag == "Player" ? "GetShooted" : "Explore");
        }
    }
    if (explore_bullet_effect) {
        scene().instantiate(
            explore_bullet_effect,
            {shot_life::burstPoint(transform().position(), contact, false), transform().localRotation()});
    }
    if (soundManager) {
        soundManager->BotShootSound();
    }
    object().destroy();
}
