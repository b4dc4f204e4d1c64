#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Object;
}

/// Keeps its object (the camera) over the object named "Player", inside a rectangle of allowed
/// centres. Its own z stays.
class CameraPlayer final : public platform::Component {
public:
    /// The followed object, found by name on the first tick.
    platform::Handle<platform::Object> Player;
    /// Where the camera centre may be, world units (scene). A minimum above its maximum loses.
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

protected:
    void onFirstTick() override;
    void onFrame() override;
};
