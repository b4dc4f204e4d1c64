#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class RectTransform;
}

/// Spins a screen element clockwise by 10 x `speed` degrees every frame.
class Rotation final : public platform::Component {
public:
    platform::Handle<platform::RectTransform> selfAnchor;
    float targetRotation = 0.0f;
    float speed = 0.0f;

protected:
    void onFirstTick() override;
    void onFrame() override;
};
