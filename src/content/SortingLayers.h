#pragma once

/// Sorting layers of the battle's world sprites, drawn from low to high. Tanks sit under the forest
/// canopy, so a tank in a wood is hidden; shots and blasts fly over the tanks. A power-up shows over
/// the canopy: one that lands in a wood must still be seen to be fetched.
namespace sorting {

inline constexpr int ground = 0;  ///< water
inline constexpr int walls = 1;   ///< brick, rock, frame
inline constexpr int base = 2;    ///< the base and its ring
inline constexpr int tanks = 3;   ///< both kinds of tank
inline constexpr int shots = 4;   ///< shots
inline constexpr int effects = 5; ///< blasts, explosions, spawn flashes, shield bubbles
inline constexpr int forest = 6;  ///< the forest canopy, over everything that drives under it
inline constexpr int items = 7;   ///< the power-up item
inline constexpr int guides = 8;  ///< the tutorial's pointer, over everything

} // namespace sorting
