#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Object;
}

/// A coin of the shop's gift animation: it flies to the coin counter ("titleCoin") and, on reaching
/// the counter's area (tagged "coin"), credits the gift when it carries `count` 1, then goes.
/// It is a UI object and flies in the canvas's units, so the flight looks the same at any window size.
class Coin final : public platform::Component {
public:
    /// The coin counter, found by name when first ticked.
    platform::Handle<platform::Object> target;
    /// 1 on the coin that credits the gift (template).
    int count = 0;
    /// Flight speed, canvas units per second (template).
    float speed = 864.0f;

    /// The coin has reached an object: credits the gift when that object is the coin counter's
    /// area (tag "coin") and `count` is 1, and then removes the coin; other objects are ignored.
    void arrive(const platform::Object& other);

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    bool touchesTarget() const;
    bool arrived_ = false;
};
