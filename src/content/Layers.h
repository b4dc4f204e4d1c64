#pragma once

#include <cstdint>

/// Physics layers of the battle: who meets whom. Each collider has one category and a mask of the
/// categories it meets; two colliders meet when each one's mask holds the other's category.
namespace layers {

inline constexpr std::uint16_t brick = 1u << 0;      ///< breakable wall tiles, tag "Brick"
inline constexpr std::uint16_t rock = 1u << 1;       ///< rock tiles, tag "Rock"
inline constexpr std::uint16_t water = 1u << 2;      ///< stops tanks, lets shots pass
inline constexpr std::uint16_t frame = 1u << 3;      ///< the map's frame, tag "khung"
inline constexpr std::uint16_t playerTank = 1u << 4; ///< tag "Player"
inline constexpr std::uint16_t enemyTank = 1u << 5;  ///< tag "Bot"
inline constexpr std::uint16_t playerShot = 1u << 6; ///< tag "Bullet", and the player's blasts
inline constexpr std::uint16_t enemyShot = 1u << 7;  ///< enemy shots and their blasts
inline constexpr std::uint16_t base = 1u << 8;       ///< tag "MainHouse"
inline constexpr std::uint16_t item = 1u << 9;       ///< the power-up item
inline constexpr std::uint16_t forest = 1u << 10;    ///< drawn over tanks; meets nothing
/// A shot's reach toward the other side's shots: the player's, and the enemies'.
inline constexpr std::uint16_t playerShotReach = 1u << 11;
inline constexpr std::uint16_t enemyShotReach = 1u << 12;

inline constexpr std::uint16_t walls = brick | rock | frame;
inline constexpr std::uint16_t tanks = playerTank | enemyTank;
inline constexpr std::uint16_t shots = playerShot | enemyShot;

// Masks of the tanks and shots. A tank never meets its own shots: the player's tank leaves out the
// player's shots, and an enemy shot starts ahead of its tank's box, so it meets other enemy tanks
// (and bursts on them harmlessly) but never the one that fired it.
/// The player's tank: stopped by walls, water, the base and enemy tanks; hit by enemy shots; takes items.
inline constexpr std::uint16_t playerTankMask = walls | water | base | enemyTank | enemyShot | item;
/// An enemy tank's solid box: stopped by walls, water, the base and every tank; hit by the player's shots.
inline constexpr std::uint16_t enemyTankMask = walls | water | base | tanks | playerShot | enemyShot;
/// An enemy tank's sensor: reports frame pieces, walls and other enemy tanks only.
inline constexpr std::uint16_t enemySensorMask = walls | enemyTank;
/// The player's shot: bursts on walls, enemy tanks and the base; passes water and forest. It meets
/// enemy shots through its reach box alone (below).
inline constexpr std::uint16_t playerShotMask = walls | enemyTank | base;
/// The player's blast: breaks walls and hits the enemy tanks and the base it touches, so a shot that
/// bursts beside a tank hurts it, and a tank hit squarely takes the shot's hit and the blast's.
inline constexpr std::uint16_t playerBlastMask = brick | rock | base | enemyTank;
/// An enemy shot: bursts on walls, every tank and the base; the player's shots through its reach.
inline constexpr std::uint16_t enemyShotMask = walls | tanks | base;
/// An enemy blast: any contact only starts its removal.
inline constexpr std::uint16_t enemyBlastMask = walls | tanks | base;
/// What stops an enemy tank's step before the physics has to push it back.
inline constexpr std::uint16_t tankBlockers = walls | water | base | tanks;
/// What an enemy's sight ray sees: walls, tanks and the base; it looks over water like a shot flies.
inline constexpr std::uint16_t sight = walls | tanks | base;

} // namespace layers
