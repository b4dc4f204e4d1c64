#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <vector>

namespace platform {
class CanvasGroup;
}

/// Fades the on-screen pad and fire button out once the player steers by keys or a game controller,
/// and back in on the next touch (or mouse press). On a desktop they would only cover the battle;
/// faded, they still take touches, so the touch that brings them back also presses what it lands on.
class TouchControls final : public platform::Component {
public:
    /// The groups that fade (scene).
    std::vector<platform::Handle<platform::CanvasGroup>> groups;
    /// Seconds of a whole fade, real time: the controls fade during a pause too.
    float fadeSeconds = 0.15f;

    /// Whether the controls are shown, or fading in.
    bool shown() const { return shown_; }

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void apply(float alpha);

    bool shown_ = true;
    float alpha_ = 1.0f;
};
