#include "combat/Bullet.h"

#include "combat/BulletExplore.h"
#include "combat/Heading.h"
#include "combat/Player.h"
#include "combat/PlayerWallHit.h"
#include "combat/ShotLife.h"
#include "combat/SoundManager.h"
#include "platform/Body.h"
#include "platform/Object.h"

namespace {
// A shot that touches nothing is gone after this long, which bounds its range.
constexpr float shotLifetime = 2.5f;
} // namespace

// The heading is the tank's at the shot's first tick, not at its creation.
void Bullet::onFirstTick() {
    if (!player) {
        player = platform::handleOf(scene().findObjectOfType<Player>());
    }
    if (!soundManager) {
        soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    }
    if (player) {
        velocity = heading::vector(player->direction) * speed;
    }
    if (auto* body = object().getComponent<platform::Body>()) {
        body->setVelocity(velocity);
    }
    startSequence(DestroyAfterTime(shotLifetime));
}

platform::Sequence Bullet::DestroyAfterTime(float time) {
    return shot_life::destroyAfter(object(), time);
}

// The shot goes at the end of the frame, so every contact of this step is handled in full: two
// bricks met at once both break, but of two tanks met at once only the first is hit.
void Bullet::onTriggerBegin(const platform::Contact& contact) {
    platform::Object* other = contact.other.get();
    const std::string& tag = contact.otherTag;
    const bool broke = breakWallHit(contact, player.get(), soundManager.get());
    if (tag == "Bot" || tag == "MainHouse") {
        if (shot_life::firstHit(count) && other) {
            other->sendMessage(tag == "Bot" ? "GetShooted" : "Explore");
        }
    }
    if (explore_bullet_effect) {
        platform::Object& blast = scene().instantiate(
            explore_bullet_effect,
            {shot_life::burstPoint(transform().position(), contact, broke), transform().localRotation()});
        if (auto* b = blast.getComponent<BulletExplore>()) {
            b->player = player;
            b->soundManager = soundManager;
        }
    }
    object().destroy();
}
