#pragma once

/// Sorting layers of the battle's world sprites, drawn from low to high. Tanks sit under the forest
/// canopy, so a tank in a wood is hidden; shots and blasts fly over the tanks.
namespace sorting {

inline constexpr int ground = 0;  ///< water
inline constexpr int walls = 1;   ///< brick, rock, frame
inline constexpr int base = 2;    ///< the base and its ring
inline constexpr int items = 3;   ///< the power-up item
inline constexpr int tanks = 4;   ///< both kinds of tank
inline constexpr int shots = 5;   ///< shots
inline constexpr int effects = 6; ///< blasts, explosions, spawn flashes, shield bubbles
inline constexpr int forest = 7;  ///< the forest canopy, over everything that drives under it

} // namespace sorting
