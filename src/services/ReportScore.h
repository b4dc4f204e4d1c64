#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <cstdint>
#include <vector>

/// Keeps the last winning score of every level and reports their sum to the leaderboard after each win.
/// A single instance of the result screen, registered on creation when none is.
class ReportScore final : public platform::Component {
public:
    /// Levels whose scores are kept: 1..95.
    static constexpr int levelCount = 95;
    /// Slots: one per level up to the highest "level unlock" (96, one past the last level).
    static constexpr int slotCount = 96;

    static platform::Handle<ReportScore> instance;

    /// Slot n - 1: the score of level n.
    std::vector<int> stageScore = std::vector<int>(slotCount, 0);
    /// The last total reported.
    std::int64_t totalScoreRank = 0;

    /// After a win: stores the last battle's score for its level (a level outside 1..95 is refused).
    void ScoreLevel();
    /// Sums the level scores up to "level unlock" and sends the sum to the leaderboard.
    void ReportScoreLevel();

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onDestroy() override;

private:
    /// Reads "level" + n for every unlocked level into its slot.
    void loadStageScores();
    int unlockedSlots() const;
};
