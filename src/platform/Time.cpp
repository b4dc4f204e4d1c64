/*
 * Advances the scaled and real clocks by one frame, clamped first so a stall shortens both.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform {

void Time::beginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, maxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

} // namespace platform
