#include "combat/Player.h"

#include "combat/BattleManager.h"
#include "combat/BlockedStep.h"
#include "combat/Bullet.h"
#include "combat/Heading.h"
#include "combat/Shield.h"
#include "combat/SoundManager.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>

namespace {
// A hold longer than this is a full step; a shorter touch is a turn or a half step.
constexpr float briefTouch = 0.07f;
// What one level up takes off the fire interval (up to level 4) and off the step (up to level 2).
constexpr float fireBonus = 0.15f;
constexpr float stepBonus = 2.0f;
// The rate the steps are tuned for: one tick of the step clock per frame at 60 frames a second.
constexpr float stepClockRate = 60.0f;
// Below 15 frames a second the tank slows down rather than jumping through walls in one frame.
constexpr float maxTicksPerFrame = 4.0f;
// A frame of exactly 1/60 s is one tick, whatever float rounding makes of it.
constexpr float tickSlack = 1e-3f;
} // namespace

void Player::onCreate() {
    handleMessage("GetShooted", [this] { GetShooted(); });
}

void Player::onFirstTick() {
    finishMove = true;
    isShieldOn = false;
    direction = heading::up;
    anim = platform::handleOf(object().getComponent<platform::Animator>());
    if (anim) {
        anim->setBool("isMoving", false);
    }
    // Bodies of the engine never rotate, so the body needs no freezing here.
    timeLiveShield = 9.0f;
    numOfSteps_ = numOfSteps;
    velocityValue = distanceStep / numOfSteps_;
    setEnabled(false);
    show(false);
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    BattleManager::find(gameManager, scene());
    count = SaveStore(engine().prefs()).getInt(SaveKeys::modeTank, SaveKeys::modeTankDefault);
    reset();
}

void Player::onFrame() {
    countShield();
    runStep();
    runFire();
}

void Player::countShield() {
    if (!isShieldOn) {
        return;
    }
    timeShieldCounter -= time().deltaTime();
    if (timeShieldCounter <= 0.0f) {
        isShieldOn = false;
    }
}

// Steps are counted in ticks of a step clock that runs at the rate the steps are tuned for, not in
// drawn frames: at a 30 fps target each frame runs two ticks, so the tank keeps its speed whatever
// the target. The clock runs on unscaled time, so a step goes on while the game is paused, and a
// step that ends mid-frame hands its unused time to a step that follows at once.
void Player::runStep() {
    if (finishMove) {
        stepTicks_ = 0.0f;
        return;
    }
    const float frameTicks = time().unscaledDeltaTime() * stepClockRate;
    stepTicks_ = std::min(stepTicks_ + frameTicks, maxTicksPerFrame);
    while (!finishMove && stepTicks_ >= 1.0f - tickSlack) {
        stepTicks_ -= 1.0f;
        stepTick();
    }
    // A step that ended hands on only what this frame left unused, never a backlog.
    if (finishMove) {
        stepTicks_ = std::clamp(stepTicks_, 0.0f, frameTicks);
    }
}

// One tick of a step: the tank moves while the count runs, and the tick after the last ends it.
void Player::stepTick() {
    if (static_cast<float>(stepCounter) < numOfSteps_) {
        const glm::vec2 p = transform().position2();
        transform().setPosition(glm::vec3(p + clearStep(velocityTank), 0.0f));
        ++stepCounter;
        return;
    }
    stepCounter = 0;
    finishMove = true;
    if (anim) {
        anim->setBool("isMoving", false);
    }
    velocityTank = glm::vec2(0.0f);
}

// Walls, water and the base are fixed, and the physics pushes the tank back out of them. An enemy
// tank is a moving body like this one: the physics would share the push between the two, and the
// tank would shove it along. It stops where the enemy begins instead.
glm::vec2 Player::clearStep(glm::vec2 delta) {
    const platform::BoxCollider* box = collider();
    if (blockMask == 0 || box == nullptr || !box->enabled()) {
        return delta;
    }
    return blockedStep(scene().physics(), transform().position2() + box->offset(), box->size() * 0.5f, delta,
                       blockMask);
}

void Player::runFire() {
    if (fireTimeDelayCounter < fireTimeDelay_) {
        fireTimeDelayCounter += time().deltaTime();
    }
    if (isFire && fireTimeDelayCounter >= fireTimeDelay_) {
        fireTimeDelayCounter = 0.0f;
        fire();
    }
}

void Player::moveUp(float time, int number) {
    move(heading::up, time, number);
}

void Player::moveDown(float time, int number) {
    move(heading::down, time, number);
}

void Player::moveLeft(float time, int number) {
    move(heading::left, time, number);
}

void Player::moveRight(float time, int number) {
    move(heading::right, time, number);
}

// A command is never queued: one that comes during a step is lost.
void Player::move(std::string_view h, float time, int number) {
    if (!finishMove) {
        return;
    }
    transform().setLocalRotation(heading::rotation(h));
    finishMove = false;
    direction = std::string(h);
    if (anim) {
        anim->setBool("isMoving", true);
    }
    const glm::vec2 full = heading::vector(h) * velocityValue;
    if (time > briefTouch) {
        if (isCollision) {
            velocityTank = glm::vec2(0.0f);
        } else {
            velocityTank = full;
            stepCounter = 0;
        }
        return;
    }
    // A brief touch keeps the last velocity, which a finished step has left at zero: it only turns.
    if (number < 2) {
        return;
    }
    if (isCollision) {
        velocityTank = glm::vec2(0.0f);
    } else {
        velocityTank = full * 0.5f;
        stepCounter = 0;
    }
}

void Player::fire() {
    platform::Object* point = firePoint.get();
    const glm::vec3 at = point ? point->transform().position() : transform().position();
    if (bullet) {
        platform::Object& shot = scene().instantiate(bullet, {at, transform().localRotation()});
        // The shot would find this tank and the board by type; handing them over spares a walk of
        // the scene for every shot.
        if (auto* b = shot.getComponent<Bullet>()) {
            b->player = platform::handleOf(this);
            b->soundManager = soundManager;
        }
    }
    if (soundManager) {
        soundManager->PlayShootSound();
    }
}

// A second hit in the step that killed the tank finds it out of play: one death, one life.
void Player::GetShooted() {
    if (isShieldOn || !enabled()) {
        return;
    }
    Die();
}

void Player::Die() {
    setEnabled(false);
    show(false);
    if (DeadEffect) {
        scene().instantiate(DeadEffect, {transform().position(), transform().localRotation()});
    }
    if (soundManager) {
        soundManager->PlayDeadSound();
    }
    transform().setPosition(glm::vec3(reSpawnPoint, 0.0f));
    BattleManager* manager = BattleManager::find(gameManager, scene());
    if (!manager) {
        // No battle manager keeps the lives (a scene without one): the tank simply comes back.
        reset();
        Respawn();
        return;
    }
    if (manager->playerDied()) {
        reset();
        Respawn();
    }
}

void Player::Respawn() {
    if (reSpawnEffect) {
        scene().instantiate(reSpawnEffect, {glm::vec3(0.0f), glm::vec3(0.0f), &object()});
    }
    startSequence(RespawnPlayer(1.0f));
}

platform::Sequence Player::RespawnPlayer(float time) {
    co_await platform::wait(time);
    setEnabled(true);
    show(true);
    transform().setPosition(glm::vec3(reSpawnPoint, 0.0f));
    ShieldOn();
}

void Player::ShieldOn() {
    if (shield) {
        platform::Object& bubble =
            scene().instantiate(shield, {transform().position(), transform().localRotation()});
        if (Shield* s = bubble.getComponent<Shield>()) {
            s->createShield(timeLiveShield);
        }
        bubble.setParent(&object(), true);
    }
    isShieldOn = true;
    timeShieldCounter = timeLiveShield;
}

void Player::UpgadeTankLevel() {
    tankLevel += 1;
    if (anim) {
        anim->setInteger("tankLevel", tankLevel);
    }
    if (tankLevel <= 4) {
        fireTimeDelay_ -= fireBonus;
        if (tankLevel <= 2) {
            numOfSteps_ -= stepBonus;
            velocityValue = distanceStep / numOfSteps_;
        }
    }
    repeat("Flip", 0.1, 0.2, [this] { Flip(); });
}

// The blink counts frame times, not its own 0.2 s beats, so it lasts longer at a higher frame rate.
// Its off-beats fade the tank instead of hiding it: a player who has just taken a star must never
// lose sight of their own tank. It leaves visibility alone, so a tank that died during the blink
// stays hidden.
void Player::Flip() {
    isRender = !isRender;
    tint(isRender ? platform::Color::white() : blinkColor);
    timeFlipCounter += time().deltaTime();
    if (timeFlipCounter >= timeFlip) {
        isRender = false;
        timeFlipCounter = 0.0f;
        tint(platform::Color::white());
        cancelRepeats();
    }
}

void Player::tint(platform::Color color) {
    if (platform::SpriteRenderer* s = sprite()) {
        s->setColor(color);
    }
}

void Player::reset() {
    isFire = false;
    finishMove = true;
    fireTimeDelay_ = fireTimeDelay;
    isShieldOn = false;
    direction = heading::up;
    transform().setLocalRotation(heading::rotation(heading::up));
    stepCounter = 0;
    // A life that ended mid-step leaves no step behind: a brief touch keeps the last velocity, and
    // the dead tank's would carry the new one off sideways the way the old one was going.
    velocityTank = glm::vec2(0.0f);
    numOfSteps_ = numOfSteps;
    velocityValue = distanceStep / numOfSteps;
    applyModel();
    if (anim) {
        anim->setInteger("tankLevel", tankLevel);
    }
}

// A model bought in the shop is the player's tank on every life, not only the first: a death takes the
// upgrades of that life, never the model the player paid for.
void Player::applyModel() {
    switch (count) {
    case 1:
        tankLevel = dame < 2.0f ? 1 : dame < 3.0f ? 2 : dame < 4.0f ? 3 : 4;
        break;
    case 2:
        tankLevel = 2;
        numOfSteps_ = numOfSteps - stepBonus;
        velocityValue = distanceStep / (numOfSteps - stepBonus);
        fireTimeDelay_ -= fireBonus;
        break;
    case 3:
        tankLevel = 3;
        fireTimeDelay_ = fireTimeDelay_ - fireBonus - fireBonus;
        break;
    default:
        break;
    }
}

void Player::show(bool visible) {
    if (platform::SpriteRenderer* s = sprite()) {
        s->setVisible(visible);
    }
    if (platform::BoxCollider* c = collider()) {
        c->setEnabled(visible);
    }
}

platform::SpriteRenderer* Player::sprite() const {
    return object().getComponent<platform::SpriteRenderer>();
}

platform::BoxCollider* Player::collider() const {
    return object().getComponent<platform::BoxCollider>();
}
