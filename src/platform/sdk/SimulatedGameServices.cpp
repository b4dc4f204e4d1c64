/*
 * Simulates sign-in, score reports and the leaderboard screen. Results are delivered through the
 * main-loop queue, while reports reach the store at once and update() drives the open screen until
 * it finishes.
 */
#include "platform/sdk/SimulatedGameServices.h"

#include "platform/Clock.h"

namespace platform::sdk {

void SimulatedGameServices::authenticate(std::function<void(bool success)> done) {
    const bool refused = context_.settings.signInRefused;
    context_.queue.post(context_.now() + context_.settings.signInSeconds, life_, [this, refused, done] {
        // A refusal does not sign out a user who is already signed in, though its handler is still
        // told false.
        authenticated_ = authenticated_ || !refused;
        if (done) {
            done(!refused);
        }
    });
}

void SimulatedGameServices::showLeaderboard(std::string_view leaderboardId) {
    // One leaderboard at a time: a request while a screen is up is ignored. The rows are read
    // once, when the screen opens, so later reports do not change it.
    if (screen_) {
        return;
    }
    const std::string id(leaderboardId);
    screen_ = std::make_unique<LeaderboardScreen>(context_.engine, id,
                                                  store().top(id, LeaderboardScreen::rows), localPlayer);
}

void SimulatedGameServices::reportScore(std::int64_t score, std::string_view leaderboardId,
                                        std::function<void(bool success)> done) {
    store().add(context_.engine.clock().now().toText(), leaderboardId, localPlayer, score);
    // The score is stored whether or not the user is signed in; only the answer depends on it,
    // fixed at the time of the report.
    const bool accepted = authenticated_;
    context_.queue.post(context_.now(), life_, [done, accepted] {
        if (done) {
            done(accepted);
        }
    });
}

void SimulatedGameServices::update() {
    if (screen_ && !screen_->update()) {
        screen_.reset();
    }
}

ScoreStore& SimulatedGameServices::store() {
    return store_.get(context_.engine);
}

} // namespace platform::sdk
