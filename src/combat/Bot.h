#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace platform {
class Animator;
class BoxCollider;
class Object;
class SpriteRenderer;
} // namespace platform

class BattleManager;
class SoundManager;

/// An enemy tank (object tag "Bot"). It appears with a spawn flash, roams in steps, turns at random
/// when it bumps into something or stops making progress, looks straight ahead for the player's tank
/// and the base, fires on a timer and on sight, freezes for a clock item, loses armour when hit and
/// reports its death to the battle manager. The four enemy types differ only in template values.
class Bot final : public platform::Component {
public:
    /// Enemy shots fly at one speed whatever the type, world units per second.
    static constexpr float shotSpeed = 6.0f;

    /// The animation controller of the tank's own object: "isMoving", "isSpecial", "tankLevel".
    platform::Handle<platform::Animator> anim;
    /// True while no step is in progress.
    bool finishMove = true;
    /// The heading the tank faces: of its steps, its shots and its sight ray.
    std::string direction = "DOWN";
    /// Velocity of the current step, world units per frame at 30 frames per second.
    glm::vec2 velocityTank{0.0f};
    /// Enemy type 1..4: picks the kill counter (template).
    int botType = 1;
    /// The solid body box and the contact sensor (template); off until the tank appears.
    platform::Handle<platform::BoxCollider> collision;
    platform::Handle<platform::BoxCollider> trigger;
    /// The spawn flash (template).
    platform::Template reSpawnEffect;
    /// A child that turns with the tank: where shots appear and the sight ray starts (template).
    platform::Handle<platform::Object> firePoint;
    /// The enemy shot, carrying a BotBullet (template).
    platform::Template bullet;
    /// The explosion left where the tank died (template).
    platform::Template DeadEffect;
    /// Hit points left (template).
    float live = 1.0f;
    /// Fire on sight: copied from `isFoundPlayer` every frame.
    bool isFire = false;
    /// Set by the battle manager's grenade before it calls Die: such a death scores nothing.
    bool isDead = false;
    /// Interval of fire on sight, seconds (template), and the time since the last such shot.
    float fireTimeDelay = 1.0f;
    float fireTimeDelayCounter = 0.0f;
    /// The tank carries an item and blinks.
    bool isSpecialTank = false;
    /// Armour look shown through "tankLevel" (template).
    int tankLevel = 1;
    /// Step length at 30 frames per second, world units.
    float distanceStep = 0.24f;
    /// Frames per step (template).
    int numOfSteps = 6;
    /// Step speed, world units per frame at 30 frames per second.
    float velocityValue = 0.04f;
    int stepCounter = 0;
    /// Times `live` has dropped to 0 or below; only the first runs Die.
    int die = 0;
    /// The heading the tank wants to go; empty until the first decision.
    std::string movingDicition;
    /// Positions compared by the progress check.
    glm::vec2 oldPosition{0.0f};
    glm::vec2 newPosition{0.0f};
    platform::Handle<BattleManager> gameManager;
    platform::Handle<SoundManager> soundManager;
    /// The last sight ray's first hit was the player's tank.
    bool isFoundPlayer = false;
    /// Frozen: no movement, no firing, no progress checks.
    bool isClock = true;
    /// How long a freeze lasts, and the time frozen so far, seconds.
    float clockTime = 7.0f;
    float clockTimeCounter = 0.0f;
    /// Phase of the item-carrier blink, seconds.
    float randomDecitionDelayCounter = 0.0f;
    /// 1 while the tank still holds its item.
    int numberItem = 0;
    /// Points scored for destroying the tank (template).
    int pointForKill = 100;
    /// The carrier draw (0..9) and the carrier threshold of the level being played.
    float rand = 0.0f;
    float percent = 0.0f;
    /// Physics layers that stop a step before the physics has to push the tank back, and that the
    /// sight ray sees (template; every layer until set).
    std::uint16_t blockMask = 0xFFFF;
    std::uint16_t sightMask = 0xFFFF;

    /// Starts the appearance; the battle manager calls it right after creating the tank.
    void Respawn();
    platform::Sequence RespawnPlayer(float time);
    /// Start a step in that heading if none is in progress.
    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    /// Fires one shot now from the fire point.
    void fire();
    /// The timed shot (every 2 s).
    void Shoot();
    /// The sight check (every 0.1 s).
    void lockingForTarget();
    /// The progress check (every 0.1 s).
    void CheckMoving();
    /// Picks a new `movingDicition`: back, counter-clockwise or clockwise, never straight on.
    void makeDicition();
    /// A hit (the message "GetShooted").
    void GetShooted();
    /// Destroys the tank and reports the kill.
    void Die();
    /// The item-carrier draw.
    void isSpecial();
    /// Freezes the tank for `clockTime` from now.
    void clocked();

    /// The last sight check found the base first on its line and the tank free to fire at it: it is
    /// shooting at the base now. Read-only for the screen's threat marks.
    bool hasBaseInSight() const { return baseInSight_; }
    /// In play: it has appeared (its sprite shows) and is not on its way out. Read by the screen's
    /// marks every frame, so the sprite is the one the tank keeps, not a search of its components.
    bool inPlay() const;

    /// The heading a decision gives from `from` for a draw r of 1 (back), 2 (counter-clockwise) or
    /// 3 (clockwise).
    static std::string decision(std::string_view from, int r);
    /// The carrier threshold for a level number.
    static float carrierThreshold(int level);

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerBegin(const platform::Contact& contact) override;
    void onSolidBegin(const platform::Contact& contact) override;

private:
    void move(std::string_view heading);
    void runStep();
    glm::vec2 clearStep(glm::vec2 delta, int framesLeft);
    void runFire();
    void blink();
    void bumped(const platform::Contact& contact);
    void showArmour();
    void reportDeath();
    void setColliders(bool on);
    BattleManager* battle();
    platform::SpriteRenderer* sprite() const;

    bool baseInSight_ = false;
    /// How far the current step may still go before it meets a wall; negative: not measured yet.
    float clearAhead_ = -1.0f;
    /// The tank's own sprite, found once: blinking and the stuck check read it many times a second.
    mutable platform::Handle<platform::SpriteRenderer> sprite_;
};
