#pragma once

#include "content/Layers.h"
#include "platform/Color.h"
#include "platform/Scene.h"

#include <cstdint>

#include <glm/glm.hpp>

/// Templates of the player's tank and the four enemy types, built from definition structs whose
/// fields carry their units and defaults.
namespace content {

/// Everything the player's tank template sets.
struct PlayerTankDef {
    /// One tile per step, world units.
    float distanceStep = 0.24f;
    /// Ticks (sixtieths of a second) per step at level 1: 8 moving ticks and the one that ends the
    /// step make 1.6 units a second at any frame rate, a little quicker than a plain enemy.
    float numOfSteps = 8.0f;
    /// Seconds between shots at level 1; level 4 brings it down to 0.15 s.
    float fireTimeDelay = 0.6f;
    /// Level of tank model 1 (below 2: level 1).
    float dame = 0.0f;
    bool isCollision = false;
    /// Solid box, world units: under a two-tile gap (0.48) less Box2D's 0.02 skin.
    glm::vec2 colliderSize{0.40f};
    /// Fire point ahead of the centre, world units: clear of the tank's own box.
    float firePointAhead = 0.30f;
    /// What stops a step where it begins (physics layers): the enemy tanks, which the physics alone
    /// would let the tank shove along.
    std::uint16_t blockMask = layers::enemyTank;
    /// The tank's colour on the upgrade blink's off-beats: faded to a third, still in sight.
    platform::Color blinkColor{1.0f, 1.0f, 1.0f, 0.35f};
};

/// Everything an enemy template sets that differs by type.
struct BotTankDef {
    int botType = 1;
    /// Hits it takes; a square shot is two (the shot's and its blast's).
    float live = 1.0f;
    /// Frames per step; the speed is 7.2 / numOfSteps world units a second.
    int numOfSteps = 6;
    /// Seconds between shots while the player's tank is in sight.
    float fireTimeDelay = 1.0f;
    int pointForKill = 100;
    /// Armour look at the start.
    int tankLevel = 1;
    /// Step length at 30 frames per second, world units.
    float distanceStep = 0.24f;
    /// Solid box and contact sensor, world units.
    glm::vec2 colliderSize{0.40f};
    glm::vec2 sensorSize{0.40f};
    float firePointAhead = 0.30f;
    /// What stops a step early, and what the sight ray sees (physics layers).
    std::uint16_t blockMask = layers::tankBlockers;
    std::uint16_t sightMask = layers::sight;
    /// The white shape laid over the tank for a moment when a hit does not destroy it; none for
    /// the tanks that every hit destroys.
    const char* hitFlash = nullptr;
};

/// The player's tank, named and tagged "Player"; its look follows the tank model in "ModeTank".
platform::Template playerTemplate(const PlayerTankDef& def = {});

/// The values of enemy type 1 (plain), 2 (fast), 3 (rapid-firing) or 4 (armoured); type 1 for any
/// other number.
BotTankDef botDef(int type);
/// An enemy tank of type 1..4, tagged "Bot".
platform::Template botTemplate(int type);
platform::Template botTemplate(const BotTankDef& def);

} // namespace content
