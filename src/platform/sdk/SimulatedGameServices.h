#pragma once

#include "platform/sdk/FollowedStore.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/LeaderboardScreen.h"
#include "platform/sdk/ScoreStore.h"
#include "platform/sdk/SimContext.h"

#include <memory>
#include <string>

namespace platform::sdk {

/// The simulated game services: a local user who signs in after `signInSeconds` (or refuses), and
/// leaderboards kept in `<data dir>/leaderboard.sqlite3` (in memory while the engine plays apart) with
/// their own screen over the game.
class SimulatedGameServices final : public GameServices {
public:
    /// The local user's name on the leaderboards.
    static constexpr const char* localPlayer = "Local Player";

    explicit SimulatedGameServices(SimContext context) : context_(context) {}

    void activate() override { active_ = true; }
    bool isAuthenticated() const override { return authenticated_; }
    void authenticate(std::function<void(bool success)> done) override;
    void showLeaderboard(std::string_view leaderboardId) override;
    void reportScore(std::int64_t score, std::string_view leaderboardId,
                     std::function<void(bool success)> done) override;
    void update() override;

    bool isActive() const { return active_; }
    /// Whether the leaderboard screen is up now.
    bool showingLeaderboard() const { return static_cast<bool>(screen_); }
    /// The store, opened on first use (and again where the engine's stores have moved since).
    ScoreStore& store();

private:
    SimContext context_;
    FollowedStore<ScoreStore> store_{"leaderboard.sqlite3"};
    std::unique_ptr<LeaderboardScreen> screen_;
    bool active_ = false;
    bool authenticated_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace platform::sdk
