#pragma once

#include <cstdint>

/// Physics layers of the battle: who meets whom. Each collider has one category and a mask of the
/// categories it meets; two colliders meet when each one's mask holds the other's category.
namespace layers {

inline constexpr std::uint16_t brick = 1u << 0;       ///< breakable wall tiles, tag "Brick"
inline constexpr std::uint16_t rock = 1u << 1;        ///< rock tiles, tag "Rock"
inline constexpr std::uint16_t water = 1u << 2;       ///< stops tanks, lets shots pass
inline constexpr std::uint16_t frame = 1u << 3;       ///< the map's frame, tag "khung"
inline constexpr std::uint16_t playerTank = 1u << 4;  ///< tag "Player"
inline constexpr std::uint16_t enemyTank = 1u << 5;   ///< tag "Bot"
inline constexpr std::uint16_t playerShot = 1u << 6;  ///< tag "Bullet", and the player's blasts
inline constexpr std::uint16_t enemyShot = 1u << 7;   ///< enemy shots and their blasts
inline constexpr std::uint16_t base = 1u << 8;        ///< tag "MainHouse"
inline constexpr std::uint16_t item = 1u << 9;        ///< the power-up item
inline constexpr std::uint16_t forest = 1u << 10;     ///< drawn over tanks; meets nothing

inline constexpr std::uint16_t walls = brick | rock | frame;
inline constexpr std::uint16_t tanks = playerTank | enemyTank;
inline constexpr std::uint16_t shots = playerShot | enemyShot;

} // namespace layers
