#include "combat/Bot.h"

#include "combat/BattleManager.h"
#include "combat/BlockedStep.h"
#include "combat/BotBullet.h"
#include "combat/Heading.h"
#include "combat/SoundManager.h"
#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Step velocities are per frame at 30 frames per second.
constexpr float stepFrameRate = 30.0f;
// A move smaller than this over 0.1 s counts as no progress.
constexpr float stuckDistance = 0.003f;
// The sight ray reaches across any map.
constexpr float sightLength = 100.0f;
constexpr float blinkHalfPeriod = 0.2f;
constexpr platform::Color carrierTint{0.97f, 0.73f, 0.73f, 1.0f};
} // namespace

void Bot::onCreate() {
    handleMessage("GetShooted", [this] { GetShooted(); });
}

void Bot::Respawn() {
    if (platform::SpriteRenderer* s = sprite()) {
        s->setVisible(false);
    }
    if (reSpawnEffect) {
        scene().instantiate(reSpawnEffect, {glm::vec3(0.0f), glm::vec3(0.0f), &object()});
    }
    startSequence(RespawnPlayer(1.0f));
    oldPosition = newPosition = transform().position2();
}

void Bot::onFirstTick() {
    battle();
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    finishMove = true;
    direction = heading::down;
    // Face the heading it starts with, so its look, its fire point and its sight ray agree from the start.
    transform().setLocalRotation(heading::rotation(direction));
    anim = platform::handleOf(object().getComponent<platform::Animator>());
    if (anim) {
        anim->setBool("isMoving", false);
    }
    isSpecial();
    if (anim) {
        if (botType == 4) {
            anim->setBool("isSpecial", true);
        } else {
            anim->setInteger("tankLevel", tankLevel);
        }
    }
    // A plain tank that carries an item is a quick one.
    if (botType == 1 && numberItem == 1) {
        numOfSteps = 3;
    }
    setColliders(false);
    velocityValue = distanceStep / static_cast<float>(numOfSteps);
    if (platform::SpriteRenderer* s = sprite()) {
        s->setVisible(false);
    }
    isClock = true;
}

void Bot::isSpecial() {
    rand = static_cast<float>(engine().random().range(0, 10));
    const int level = SaveStore(engine().prefs()).getInt(SaveKeys::levelPicked);
    percent = carrierThreshold(level);
    const bool carrier = rand <= percent;
    if (carrier) {
        numberItem = 1;
    }
    isSpecialTank = carrier;
    if (anim) {
        anim->setBool("isSpecial", carrier);
    }
}

// Above level 95 the threshold stays at its initial 0: one tank in ten still carries an item.
float Bot::carrierThreshold(int level) {
    if (level <= 30) {
        return 6.0f;
    }
    if (level <= 45) {
        return 4.5f;
    }
    if (level <= 60) {
        return 3.5f;
    }
    if (level <= 95) {
        return 2.5f;
    }
    return 0.0f;
}

platform::Sequence Bot::RespawnPlayer(float time) {
    co_await platform::wait(time);
    setEnabled(true);
    if (platform::SpriteRenderer* s = sprite()) {
        s->setVisible(true);
    }
    setColliders(true);
    isClock = false;
    repeat("CheckMoving", 0.5, 0.1, [this] { CheckMoving(); });
    repeat("Shoot", 1.5, 2.0, [this] { Shoot(); });
    repeat("lockingForTarget", 0.5, 0.1, [this] { lockingForTarget(); });
}

void Bot::onFrame() {
    if (isClock) {
        clockTimeCounter += time().deltaTime();
        if (clockTimeCounter >= clockTime) {
            isClock = false;
        }
        return;
    }
    isFire = isFoundPlayer;
    if (!movingDicition.empty()) {
        move(movingDicition);
    }
    runStep();
    runFire();
}

// Unlike the player's steps these are scaled by the frame time, so the speed is the same at any
// frame rate: 30 x distanceStep / numOfSteps world units per second.
void Bot::runStep() {
    if (finishMove) {
        return;
    }
    if (stepCounter < numOfSteps) {
        const glm::vec2 delta = velocityTank * time().deltaTime() * stepFrameRate;
        const glm::vec2 p = transform().position2() + clearStep(delta, numOfSteps - stepCounter);
        transform().setPosition(glm::vec3(p, 0.0f));
        ++stepCounter;
        return;
    }
    finishMove = true;
    if (anim) {
        anim->setBool("isMoving", false);
    }
}

// Walls, water, the base and other tanks stop the step where they begin (see blockedStep). The way
// ahead is measured once per step, for the frames the step has left; a tank that drives in meanwhile
// is left to the physics.
glm::vec2 Bot::clearStep(glm::vec2 delta, int framesLeft) {
    const platform::BoxCollider* box = collision.get();
    const float length = glm::length(delta);
    if (!box || !box->enabled() || length <= 0.0f) {
        return delta;
    }
    if (clearAhead_ < 0.0f) {
        const glm::vec2 half = box->size() * 0.5f;
        const glm::vec2 whole = delta * static_cast<float>(framesLeft);
        clearAhead_ = glm::length(
            blockedStep(scene().physics(), transform().position2() + box->offset(), half, whole, blockMask));
    }
    const float moved = std::min(length, clearAhead_);
    clearAhead_ -= moved;
    return delta * (moved / length);
}

void Bot::runFire() {
    if (fireTimeDelayCounter < fireTimeDelay) {
        fireTimeDelayCounter += time().deltaTime();
    }
    if (isFire && fireTimeDelayCounter >= fireTimeDelay) {
        fireTimeDelayCounter = 0.0f;
        fire();
    }
}

void Bot::moveUp() {
    move(heading::up);
}

void Bot::moveDown() {
    move(heading::down);
}

void Bot::moveLeft() {
    move(heading::left);
}

void Bot::moveRight() {
    move(heading::right);
}

void Bot::move(std::string_view h) {
    if (!finishMove) {
        return;
    }
    transform().setLocalRotation(heading::rotation(h));
    finishMove = false;
    direction = std::string(h);
    velocityTank = heading::vector(h) * velocityValue;
    clearAhead_ = -1.0f;
    if (anim) {
        anim->setBool("isMoving", true);
    }
    stepCounter = 0;
}

void Bot::CheckMoving() {
    if (isClock) {
        return;
    }
    newPosition = transform().position2();
    const float moved = std::abs(newPosition.x - oldPosition.x) + std::abs(newPosition.y - oldPosition.y);
    const platform::SpriteRenderer* s = sprite();
    if (moved <= stuckDistance && s && s->visible()) {
        makeDicition();
    }
    oldPosition = transform().position2();
}

std::string Bot::decision(std::string_view from, int r) {
    // Entries per heading: back, counter-clockwise, clockwise.
    struct Row {
        std::string_view from;
        std::array<std::string_view, 3> to;
    };
    static constexpr std::array<Row, 4> table{{
        {heading::up, {heading::down, heading::left, heading::right}},
        {heading::left, {heading::right, heading::down, heading::up}},
        {heading::right, {heading::left, heading::up, heading::down}},
        {heading::down, {heading::up, heading::right, heading::left}},
    }};
    for (const Row& row : table) {
        if (row.from == from && r >= 1 && r <= 3) {
            return std::string(row.to[static_cast<std::size_t>(r - 1)]);
        }
    }
    return {};
}

void Bot::makeDicition() {
    const int r = engine().random().range(1, 4);
    movingDicition = decision(direction, r);
}

// Only the first collider on the line counts, so a wall between the tank and its target hides it.
// The ray starts at the tank's centre and passes through its fire point: pressed against a wall,
// the fire point lies inside the tile, and a ray never meets the collider it starts in, so a ray
// from there would look straight through the wall. The tank's own box holds the centre and is
// not met for the same reason.
void Bot::lockingForTarget() {
    const auto hit = scene().physics().rayCast(transform().position2(), heading::vector(direction),
                                               sightLength, sightMask);
    baseInSight_ = false;
    if (!hit) {
        return;
    }
    isFoundPlayer = hit->tag == "Player";
    const BattleManager* manager = battle();
    const bool over = manager != nullptr && manager->isGameOverStatus();
    if (hit->tag == "MainHouse" && !over && !isClock) {
        baseInSight_ = true;
        fire();
    }
}

void Bot::Shoot() {
    if (!isClock) {
        fire();
    }
}

void Bot::fire() {
    if (!bullet) {
        return;
    }
    const platform::Object* point = firePoint.get();
    const glm::vec3 at = point ? point->transform().position() : transform().position();
    platform::Object& shot = scene().instantiate(bullet, {at, transform().localRotation()});
    if (auto* body = shot.getComponent<platform::Body>()) {
        body->setVelocity(heading::vector(direction) * shotSpeed);
    }
    if (auto* s = shot.getComponent<platform::SpriteRenderer>()) {
        s->setVisible(true);
    }
    if (auto* b = shot.getComponent<BotBullet>()) {
        // The shot would find the same board by type; handing it over spares a walk of the scene.
        b->soundManager = soundManager;
        b->setEnabled(true);
    }
}

void Bot::onPhysicsStep() {
    blink();
}

void Bot::blink() {
    if (!isSpecialTank) {
        return;
    }
    randomDecitionDelayCounter += time().deltaTime();
    if (platform::SpriteRenderer* s = sprite()) {
        s->setColor(randomDecitionDelayCounter <= blinkHalfPeriod ? platform::Color::white() : carrierTint);
    }
    if (randomDecitionDelayCounter > 2.0f * blinkHalfPeriod) {
        randomDecitionDelayCounter = 0.0f;
    }
}

void Bot::onSolidBegin(const platform::Contact& contact) {
    bumped(contact);
}

void Bot::onTriggerBegin(const platform::Contact& contact) {
    bumped(contact);
}

// Frame pieces, walls and other enemy tanks drop the step in progress and turn the tank; the
// player's tank, the base and shots change nothing here.
void Bot::bumped(const platform::Contact& contact) {
    const std::string& tag = contact.otherTag;
    if (tag == "khung" || tag == "Brick" || tag == "Rock" || tag == "Bot") {
        finishMove = true;
        clearAhead_ = -1.0f;
        makeDicition();
    }
}

void Bot::GetShooted() {
    live -= 1.0f;
    if (live <= 0.0f) {
        const int before = die;
        die += 1;
        if (before == 0) {
            Die();
        }
    } else if (live < 4.0f) {
        showArmour();
    }
    // Also for the hit that destroys it: a carrier killed by its first hit still leaves its item.
    if (numberItem == 1) {
        if (BattleManager* manager = battle()) {
            manager->GenGameItiem();
        }
        numberItem = 0;
    }
    isSpecialTank = false;
    if (anim) {
        anim->setBool("isSpecial", false);
    }
    if (platform::SpriteRenderer* s = sprite()) {
        s->setColor(platform::Color::white());
    }
    if (soundManager) {
        soundManager->PlayGetShootedSound();
    }
}

void Bot::showArmour() {
    tankLevel = live < 2.0f ? 1 : live < 3.0f ? 2 : 3;
    if (anim) {
        anim->setInteger("tankLevel", tankLevel);
    }
}

// A tank already on its way out is not destroyed again: it is counted once.
void Bot::Die() {
    if (object().isPendingDestroy()) {
        return;
    }
    setEnabled(false);
    if (platform::SpriteRenderer* s = sprite()) {
        s->setVisible(false);
    }
    if (DeadEffect) {
        scene().instantiate(DeadEffect, {transform().position(), transform().localRotation()});
    }
    object().destroy();
    reportDeath();
}

// The battle manager hears of a kill once, with the tank's type, its points and whether the
// grenade did it.
void Bot::reportDeath() {
    if (soundManager) {
        soundManager->PlayDeadSound();
    }
    if (BattleManager* manager = battle()) {
        manager->enemyKilled(botType, pointForKill, transform().position2(),
                             isDead ? KillCause::Grenade : KillCause::Shot);
    }
}

BattleManager* Bot::battle() {
    return BattleManager::find(gameManager, scene());
}

void Bot::clocked() {
    clockTimeCounter = 0.0f;
    isClock = true;
    baseInSight_ = false;
}

void Bot::setColliders(bool on) {
    if (platform::BoxCollider* c = collision.get()) {
        c->setEnabled(on);
    }
    if (platform::BoxCollider* c = trigger.get()) {
        c->setEnabled(on);
    }
}

bool Bot::inPlay() const {
    const platform::SpriteRenderer* s = sprite();
    return s != nullptr && s->visible() && !object().isPendingDestroy();
}

platform::SpriteRenderer* Bot::sprite() const {
    if (!sprite_) {
        sprite_ = platform::handleOf(object().getComponent<platform::SpriteRenderer>());
    }
    return sprite_.get();
}
