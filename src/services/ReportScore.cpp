/*
 * Keeps the level scores in the save store, with stageScore as a working copy, and sends their sum
 * to RankManager. ScoreLevel writes the score of a won battle to both; ReportScoreLevel reloads
 * the copy from the store before summing, so ScoreLevel has to run first for a new win to count.
 */
#include "services/ReportScore.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "services/RankManager.h"

#include <algorithm>

platform::Handle<ReportScore> ReportScore::instance;

void ReportScore::onCreate() {
    if (!instance) {
        instance = platform::handleOf(this);
    }
}

void ReportScore::onDestroy() {
    // Only the registered instance clears the handle; the end of a second copy leaves the first
    // one registered.
    if (instance == this) {
        instance = {};
    }
}

void ReportScore::onFirstTick() {
    loadStageScores();
}

int ReportScore::unlockedSlots() const {
    const int unlock = SaveStore(engine().prefs()).getInt(SaveKeys::levelUnlock, 0);
    // The stored number bounds the loops over stageScore, so it is held to 0..96: a stored 120
    // gives 96 and a stored -3 gives 0.
    return std::clamp(unlock, 0, static_cast<int>(stageScore.size()));
}

void ReportScore::loadStageScores() {
    SaveStore store(engine().prefs());
    const int slots = unlockedSlots();
    for (int n = 1; n <= slots; ++n) {
        stageScore[static_cast<std::size_t>(n - 1)] = store.getInt(SaveKeys::levelScore(n), 0);
    }
}

void ReportScore::ScoreLevel() {
    SaveStore store(engine().prefs());
    const int n = store.getInt(SaveKeys::levelPicked, 0);
    const int score = store.getInt(SaveKeys::score, 0);
    if (store.getString(SaveKeys::isGameSuccess) != SaveKeys::successTrue) {
        return;
    }
    if (n < 1 || n > levelCount || n > static_cast<int>(stageScore.size())) {
        engine().log().warn("ReportScore: level " + std::to_string(n) +
                            " is not a level; its score is not kept");
        return;
    }
    // Level n sits in slot n - 1, so level 1 uses slot 0. The newest win replaces the old score
    // even when it is lower.
    stageScore[static_cast<std::size_t>(n - 1)] = score;
    store.setInt(SaveKeys::levelScore(n), score);
}

void ReportScore::ReportScoreLevel() {
    // Summed from the stored scores, read now: the result screen may report before this component's
    // first tick, and the total must not miss the earlier levels then.
    loadStageScores();
    const int slots = unlockedSlots();
    // Summed in 64 bits, since 96 int scores can exceed the range of int.
    std::int64_t total = 0;
    for (int i = 0; i < slots; ++i) {
        total += stageScore[static_cast<std::size_t>(i)];
    }
    totalScoreRank = total;
    if (RankManager::instance) {
        RankManager::instance->reportScore(total);
    }
}
