#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <cstdint>
#include <string>

/// Signs the player in to the game services and shows or feeds the one leaderboard. A persistent single
/// instance made by "Boot": it survives scene loads. A later copy takes itself out at once: the engine
/// cannot take a component off its object, so the copy disables itself for good and does nothing.
class RankManager final : public platform::Component {
public:
    static platform::Handle<RankManager> instance;

    /// The leaderboard identifier, a setting of the build.
    std::string leaderboardId;

    /// Opens the leaderboard screen, signing in first when signed out (and showing it whatever the
    /// sign-in gave).
    void showRank();
    /// Sends a score to the leaderboard; the result is ignored.
    void reportScore(std::int64_t highScore);
    /// True for a copy that took itself out.
    bool removed() const { return removed_; }

protected:
    void onCreate() override;
    void onFirstTick() override;

private:
    bool removed_ = false;
};
