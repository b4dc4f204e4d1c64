#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace autoplay {

/// How one battle played by the computer player ended, for the soak's table.
struct BattleResult {
    int level = 0;
    std::string difficulty;             ///< "easy", "normal" or "hard"
    std::string outcome = "unfinished"; ///< "win", "loss" or "unfinished" (the run ended first)
    std::string cause = "-";            ///< of a loss: "lives" or "base"
    double seconds = 0.0;               ///< simulated (scaled) time of the battle
    std::array<int, 4> kills{};         ///< by enemy type 1..4
    int score = 0;
    int lives = 0;           ///< left at the end
    std::int64_t frames = 0; ///< frames of the battle

    /// One line, `autoplay-result key=value ...`, that tools read.
    std::string line() const;
};

} // namespace autoplay
