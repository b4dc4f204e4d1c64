/*
 * Turns a battle's result into one line of space-separated key=value pairs, with the four kill
 * counts joined by commas in type order. Tools read this line, so its keys and order matter.
 */
#include "autoplay/BattleResult.h"

#include <cstdio>

namespace autoplay {

std::string BattleResult::line() const {
    char time[32];
    // Rounds to two decimals, so 83.456 is written as 83.46.
    std::snprintf(time, sizeof time, "%.2f", seconds);
    return "autoplay-result level=" + std::to_string(level) + " difficulty=" + difficulty +
           " outcome=" + outcome + " cause=" + cause + " time=" + time +
           " kills=" + std::to_string(kills[0]) + "," + std::to_string(kills[1]) + "," +
           std::to_string(kills[2]) + "," + std::to_string(kills[3]) + " score=" + std::to_string(score) +
           " lives=" + std::to_string(lives) + " frames=" + std::to_string(frames);
}

} // namespace autoplay
