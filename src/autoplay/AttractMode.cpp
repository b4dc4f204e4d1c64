#include "autoplay/AttractMode.h"

#include "autoplay/DemoPlayer.h"
#include "autoplay/KeyHands.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <cmath>

namespace autoplay {

namespace {
// A stick pushed this far is a person steering.
constexpr float stickPush = 0.5f;
} // namespace

bool AttractMode::personActed(const platform::Input& input, const KeyHands* ownKeys) {
    for (const std::string& key : input.keysDown()) {
        if (!ownKeys || !ownKeys->holds(key)) {
            return true;
        }
    }
    // The computer player never presses a key it holds (it keeps Space down to fire): a press of a
    // held key is a person's.
    if (!input.keysDownAgain().empty()) {
        return true;
    }
    for (int b = 0; b < static_cast<int>(platform::PadButton::Count); ++b) {
        if (input.padDown(static_cast<platform::PadButton>(b))) {
            return true;
        }
    }
    if (std::fabs(input.padStick().x) > stickPush || std::fabs(input.padStick().y) > stickPush) {
        return true;
    }
    return input.touchCount() > 0;
}

void AttractMode::onFrame() {
    if (started_) {
        return;
    }
    if (personActed(engine().input(), nullptr) || !engine().pendingScene().empty()) {
        idle_ = 0.0f;
        return;
    }
    // Scaled time: an outside SDK's screen over the title (the leaderboard, an advertisement) pauses
    // the game, and a demo must not start under it; the title is not being looked at then.
    idle_ += engine().time().deltaTime();
    if (idle_ >= idleSeconds) {
        startDemo();
    }
}

void AttractMode::startDemo() {
    started_ = true;
    DemoSettings settings = demo;
    settings.level = engine().random().range(1, lastLevel + 1);
    platform::Object& demo = scene().createObject("Demo");
    demo.markSurviveLoads();
    demo.addComponent<DemoPlayer>(settings);
}

} // namespace autoplay
