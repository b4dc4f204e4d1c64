/*
 * Turns the last used input device into a target opacity each frame and moves all groups towards
 * it together.
 */
#include "controls/TouchControls.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

void TouchControls::onFirstTick() {
    // A player who came through the menus by keys starts the battle without them.
    shown_ = engine().input().lastDevice() != platform::InputDevice::Keys;
    alpha_ = shown_ ? 1.0f : 0.0f;
    apply(alpha_);
}

void TouchControls::onFrame() {
    const platform::InputDevice device = engine().input().lastDevice();
    // Before any device is used, the current state stays.
    if (device != platform::InputDevice::None) {
        shown_ = device == platform::InputDevice::Touch;
    }
    const float target = shown_ ? 1.0f : 0.0f;
    if (alpha_ == target) {
        return;
    }
    // At 0.15 s a frame of 0.03 s moves 0.2, so a whole fade takes about five frames; zero or less
    // jumps at once.
    const float step = fadeSeconds > 0.0f ? engine().time().unscaledDeltaTime() / fadeSeconds : 1.0f;
    alpha_ = target > alpha_ ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    apply(alpha_);
}

void TouchControls::apply(float alpha) {
    for (const auto& group : groups) {
        if (platform::CanvasGroup* g = group.get()) {
            g->setAlpha(alpha);
        }
    }
}
