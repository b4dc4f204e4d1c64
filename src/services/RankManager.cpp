/*
 * Forwards sign-in, leaderboard display and score submission to the engine's game services. The
 * first instance created registers itself, survives scene loads and signs the player in on its
 * first tick. Later calls go through the same service object, and showRank signs in again if that
 * first attempt did not succeed.
 */
#include "services/RankManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/sdk/OutsideServices.h"

platform::Handle<RankManager> RankManager::instance;

void RankManager::onCreate() {
    if (instance) {
        // Disabling alone is not enough: showRank and reportScore are direct calls that still
        // reach a disabled component, so each entry point tests this flag first.
        removed_ = true;
        setEnabled(false);
        return;
    }
    instance = platform::handleOf(this);
    object().markSurviveLoads();
}

void RankManager::onFirstTick() {
    if (removed_) {
        return;
    }
    platform::sdk::GameServices& games = engine().services().gameServices();
    games.activate();
    // The sign-in may complete after this component is gone, so the callback holds a handle and
    // tests it instead of capturing this.
    platform::Handle<RankManager> self = platform::handleOf(this);
    games.authenticate([self](bool success) {
        if (self) {
            self->engine().log().info(success ? "RankManager: sign-in succeeded"
                                              : "RankManager: sign-in failed");
        }
    });
}

void RankManager::showRank() {
    if (removed_) {
        return;
    }
    platform::sdk::GameServices& games = engine().services().gameServices();
    if (games.isAuthenticated()) {
        games.showLeaderboard(leaderboardId);
        return;
    }
    platform::Handle<RankManager> self = platform::handleOf(this);
    games.authenticate([self](bool) {
        if (self) {
            self->engine().services().gameServices().showLeaderboard(self->leaderboardId);
        }
    });
}

void RankManager::reportScore(std::int64_t highScore) {
    if (removed_) {
        return;
    }
    engine().services().gameServices().reportScore(highScore, leaderboardId, [](bool) {});
}
