#pragma once

#include "save/SaveKeys.h"

#include <algorithm>
#include <string>
#include <string_view>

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

inline constexpr const char* endlessScene = "Endless";

/// The battle to play again: the endless battle after one ("battle mode" "Endless"), otherwise the
/// campaign level picked last. An endless battle never replays a campaign map.
inline std::string replayScene(std::string_view battleMode, int levelPicked) {
    return battleMode == SaveKeys::battleEndless ? std::string(endlessScene) : levelScene(levelPicked);
}

} // namespace screens
