#pragma once

#include <algorithm>
#include <string>

/// The scenes the panels and the result screen lead to, and the pause before each load.
namespace screens {

inline constexpr const char* levelPickScene = "LevelPick";
inline constexpr const char* resultScene = "GameOver";
/// Every scene change from a panel or the result screen shows the loading panel this long first.
inline constexpr double loadDelaySeconds = 0.2;
inline constexpr int firstLevel = 1;
inline constexpr int lastLevel = 95;

/// The battle scene of a level; a level never picked (0) or out of range plays the nearest level.
inline std::string levelScene(int level) {
    return "Map " + std::to_string(std::clamp(level, firstLevel, lastLevel));
}

} // namespace screens
