#include "screens/ScreenShake.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>
#include <cmath>

bool ScreenShake::shake(float strength, float seconds) {
    if (SaveStore(engine().prefs()).getInt(SaveKeys::numberShake) != 0 || strength <= 0.0f ||
        seconds <= 0.0f) {
        return false;
    }
    strength_ = std::max(strength_ * (left_ / std::max(length_, 1.0e-6f)), strength);
    length_ = left_ = std::max(left_, seconds);
    if (!running_) {
        running_ = true;
        startSequence(run());
    }
    return true;
}

// Where the camera would be without the shake: whoever moved it since our last write wins.
glm::vec2 ScreenShake::settle() {
    glm::vec3 p = transform().position();
    if (p == wrote_) {
        p -= glm::vec3(applied_, 0.0f);
    }
    applied_ = glm::vec2(0.0f);
    return glm::vec2(p);
}

// Sequences run after every per-frame call, so the camera's follow has already placed it.
platform::Sequence ScreenShake::run() {
    while (left_ > 0.0f) {
        const float z = transform().position().z;
        const glm::vec2 at = settle();
        const float amount = strength_ * (left_ / length_);
        // Two unrelated fast wobbles, not the game's random source: a battle plays out the same
        // with the shake on or off.
        const float t = left_ * 60.0f;
        applied_ = glm::vec2(std::sin(t * 1.7f), std::cos(t * 2.3f)) * amount;
        wrote_ = glm::vec3(at + applied_, z);
        transform().setPosition(wrote_);
        co_await platform::nextFrame();
        // Real time: a shake started just before a pause still ends.
        left_ -= time().unscaledDeltaTime();
    }
    const float z = transform().position().z;
    transform().setPosition(glm::vec3(settle(), z));
    left_ = 0.0f;
    running_ = false;
}
