#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

namespace content {

/// The base and its ring. World units; one map tile is 0.24.
struct BaseDef {
    float size = 0.48f;          ///< two tiles, the sprite's own size
    float explosionScale = 2.0f; ///< the base's blast is drawn at twice a tank's
    float explosionPlays = 1.0f; ///< plays of the explosion clip before it goes
    float explosionFps = 10.0f;
};

/// The base ("MainHouse"): its look, its static box on the base layer, its ring and its explosion.
platform::Template baseTemplate(const BaseDef& def = {});
/// The wall ring with its rock tiles and its two brick groups.
platform::Template wallRingTemplate();
/// A rock tile of the ring's sides, and the wider one above and below the base (1.25 tiles).
platform::Template ringRockTemplate();
platform::Template ringRockHouseTemplate();
/// Brick group 0 (levels up to 50) or 1 (above 50), laid out for a parent scale of 0.4.
platform::Template brickGroupTemplate(int group);

} // namespace content
