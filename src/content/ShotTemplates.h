#pragma once

#include "platform/Scene.h"

#include <cstdint>
#include <glm/glm.hpp>

/// Templates of the shots and the blasts they leave. Every size is in world units, across the flight
/// (x) by along it (y), since shots and blasts take their tank's rotation.
namespace content {

struct ShotDef {
    /// Flight speed of the player's shot, units a second: well under the ~17 at which a small sensor
    /// would tunnel through a 0.24 tile at 50 steps a second. Enemy shots fly at 6, set by their tank.
    float speed = 9.0f;
    /// The shot's box: the classic 4 x 6 pixel shot's. Its picture is drawn bigger (8 x 12 pixels,
    /// with a dark rim and a trail), so it reads against brick, steel, water, forest and the bare
    /// ground alike; what it meets stays the same.
    glm::vec2 size{0.06f, 0.09f};
    const char* playerSprite = "shot_player_big";
    const char* enemySprite = "shot_enemy_big";
    const char* playerTrail = "trail_player";
    const char* enemyTrail = "trail_enemy";
    /// What each shot's reach toward the other side's shots adds to half the distance two shots
    /// close in one physics step, world units: 0.02 makes two reaches 0.04 longer than that step.
    float reachMargin = 0.02f;
};

struct BlastDef {
    /// The player's blast reaches the tile beside the one it hits, so a shot opens a gap a tank's
    /// width when it meets a wall squarely, and reaches one tile row deep. A tank the shot hits is
    /// inside it too, and a tank beside the wall the shot breaks.
    glm::vec2 playerSize{0.30f, 0.14f};
    /// The enemy blast only shows where a shot burst.
    glm::vec2 enemySize{0.16f, 0.16f};
    /// Frames a second of the four-frame blast picture; it goes after one play (about 0.17 s).
    float framesPerSecond = 24.0f;
};

/// The player's shot (tag "Bullet"), paired with the player's blast.
platform::Template playerShotTemplate(const ShotDef& def = {});
/// An enemy shot, paired with the enemy blast; its tank gives it its velocity.
platform::Template enemyShotTemplate(const ShotDef& def = {});
/// The blast of a player's shot (BulletExplore) and of an enemy shot (BulletExploreBot).
platform::Template playerBlastTemplate(const BlastDef& def = {});
platform::Template enemyBlastTemplate(const BlastDef& def = {});

} // namespace content
