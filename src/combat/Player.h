#pragma once

#include "platform/Color.h"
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

/// The player's tank (object tag "Player"). It moves in whole steps counted in frames, fires while
/// its fire flag is held, dies to any hit without a shield and comes back at its spawn point a second
/// later with a shield while the battle has lives for it. Driven from outside: the controls call the
/// four moves and set `isFire`; the battle manager places it, starts it and upgrades or shields it.
class Player final : public platform::Component {
public:
    /// True while no step is in progress; move commands are taken only then.
    bool finishMove = true;
    /// The heading the tank faces ("UP", "DOWN", "LEFT", "RIGHT"); the player's shots read it.
    std::string direction = "UP";
    /// Length of one full step, world units (template).
    float distanceStep = 0.24f;
    /// Base ticks of one step (template), and the current count that the level lowers. A tick is a
    /// frame at 60 frames a second, whatever the frame rate.
    float numOfSteps = 8.0f;
    float numOfSteps_ = 8.0f;
    /// Displacement per tick of a full step, world units.
    float velocityValue = 0.03f;
    /// Picks the level of tank model 1: below 2 gives 1, below 3 gives 2, below 4 gives 3, else 4.
    float dame = 0.0f;
    /// Ticks done in the current step.
    int stepCounter = 0;
    /// Displacement added to the position on each tick of the current step, world units.
    glm::vec2 velocityTank{0.0f};
    /// A child that turns with the tank: where shots appear (template).
    platform::Handle<platform::Object> firePoint;
    /// The player's shot (template).
    platform::Template bullet;
    /// The animation controller of the tank's own object: "isMoving" and "tankLevel".
    platform::Handle<platform::Animator> anim;
    /// The fire flag; the controls hold it while the fire button is down.
    bool isFire = false;
    /// Base fire interval (template) and the current one that the level lowers, seconds.
    float fireTimeDelay = 0.6f;
    float fireTimeDelay_ = 0.6f;
    /// Seconds since the last shot; stops growing at the fire interval.
    float fireTimeDelayCounter = 0.0f;
    /// Where the tank reappears, world units; the battle manager writes it at battle start.
    glm::vec2 reSpawnPoint{0.0f};
    /// The spawn flash shown while the tank reappears (template).
    platform::Template reSpawnEffect;
    /// While true, hits are ignored.
    bool isShieldOn = false;
    /// Lifetime of every shield, seconds: 9 from the first tick on.
    float timeLiveShield = 5.0f;
    /// Shield time left, seconds.
    float timeShieldCounter = 0.0f;
    /// The shield bubble (template, carrying a Shield).
    platform::Template shield;
    /// Current level; above 3 the tank's shots break rock.
    int tankLevel = 1;
    /// The explosion left where the tank died (template).
    platform::Template DeadEffect;
    /// Blink state of the upgrade blink.
    bool isRender = false;
    /// Length of the upgrade blink, counted in frame times of its beats.
    float timeFlip = 0.2f;
    /// The tank's colour on the blink's off-beats (template): faded, never gone.
    platform::Color blinkColor{1.0f, 1.0f, 1.0f, 0.35f};
    float timeFlipCounter = 0.0f;
    platform::Handle<BattleManager> gameManager;
    platform::Handle<SoundManager> soundManager;
    /// While true, move commands only turn the tank (template; nothing changes it).
    bool isCollision = false;
    /// The tank model every reset applies ("ModeTank"), on every life.
    int count = 1;
    /// Physics layers that stop a step where they begin (template; none until set): the bodies that
    /// move as this one does, which the physics would only share a push with.
    std::uint16_t blockMask = 0;

    /// A move command: `time` is how long the control has been held (seconds), `number` how many
    /// control events in a row pointed this way. Ignored while a step is in progress.
    void moveUp(float time, int number);
    void moveDown(float time, int number);
    void moveLeft(float time, int number);
    void moveRight(float time, int number);
    /// Fires one shot now from the fire point.
    void fire();
    /// A hit (the message "GetShooted"): ignored under a shield and while the tank is out of play
    /// (dying, or not back yet), else the tank dies.
    void GetShooted();
    /// Destroys the tank for this life and reports the death to the battle manager.
    void Die();
    /// Starts the reappearance at `reSpawnPoint`, one second from now.
    void Respawn();
    platform::Sequence RespawnPlayer(float time);
    /// Lays a shield bubble over the tank for `timeLiveShield` seconds.
    void ShieldOn();
    /// One level up, with a blink.
    void UpgadeTankLevel();
    /// Back to the state of a new life, with the tank model in `count` applied.
    void reset();
    /// One beat of the upgrade blink.
    void Flip();

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onFrame() override;

private:
    void move(std::string_view heading, float time, int number);
    void countShield();
    void runStep();
    void stepTick();
    glm::vec2 clearStep(glm::vec2 delta);
    void runFire();
    void applyModel();
    void show(bool visible);
    void tint(platform::Color color);
    platform::SpriteRenderer* sprite() const;
    platform::BoxCollider* collider() const;

    /// Step-clock ticks this frame has not used yet.
    float stepTicks_ = 0.0f;
};
