#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Log;
}

namespace platform::sdk {

/// One reported score.
struct StoredScore {
    std::string time; ///< "YYYY-MM-DD HH:MM:SS", local
    std::string leaderboard;
    std::string player;
    std::int64_t score = 0;
};

/// The simulated game services' leaderboards: `scores(id, time, leaderboard, player, score)` in SQLite,
/// each report committed when it is made, identifiers stored as data. Opened and healed as the
/// preferences are.
class ScoreStore final {
public:
    ScoreStore(const std::filesystem::path& file, Log& log);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    void add(const std::string& time, std::string_view leaderboard, std::string_view player,
             std::int64_t score);
    /// The `limit` best-placed players of a leaderboard, each once with their latest report, highest
    /// first (the earlier of equal ones first).
    std::vector<StoredScore> top(std::string_view leaderboard, int limit) const;
    /// Every report, oldest first.
    std::vector<StoredScore> all() const;
    bool isPersistent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::sdk
