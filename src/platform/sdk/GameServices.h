#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform::sdk {

/// A game-services SDK: the local user's sign-in and leaderboards. Calls on the main thread; each
/// completion callback runs once per request, on the main loop.
class GameServices {
public:
    virtual ~GameServices() = default;
    /// Makes this the platform that later sign-in and leaderboard calls go to.
    virtual void activate() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    /// Shows the platform's own leaderboard screen over the game.
    virtual void showLeaderboard(std::string_view leaderboardId) = 0;
    virtual void reportScore(std::int64_t score, std::string_view leaderboardId,
                             std::function<void(bool success)> done) = 0;
    /// Main loop: the engine calls it once a frame, after the game's timers; the SDK delivers its
    /// events and runs its screens here.
    virtual void update() {}
};

} // namespace platform::sdk
