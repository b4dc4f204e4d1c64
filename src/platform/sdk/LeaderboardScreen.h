#pragma once

#include "platform/sdk/OverlayScreen.h"
#include "platform/sdk/ScoreStore.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

/// The simulated game services' leaderboard screen: the top scores of one leaderboard over the game,
/// closed by a touch anywhere ("LeaderboardClose"), Escape or B. The game is paused beneath it.
class LeaderboardScreen final {
public:
    /// Rows shown, highest first.
    static constexpr int rows = 10;

    LeaderboardScreen(Engine& engine, const std::string& leaderboardId, const std::vector<StoredScore>& top,
                      const std::string& player);

    /// Once a frame: false once it has been closed (its screen is then gone).
    bool update();

private:
    void build(const std::string& leaderboardId, const std::vector<StoredScore>& top,
               const std::string& player);

    Engine& engine_;
    std::unique_ptr<OverlayScreen> screen_;
    bool closeAsked_ = false;
};

} // namespace platform::sdk
