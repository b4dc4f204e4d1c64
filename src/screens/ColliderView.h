#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

/// Outlines every box the physics world knows of (solid boxes and sensors in their own colours), to
/// see what a tank or a shot really meets. Only a run with debug views (`--debug`) draws them, and
/// only after its key (C) switched them on: a battle has thousands of tile boxes.
class ColliderView final : public platform::Component {
public:
    platform::Color solidColor{0.2f, 1.0f, 0.2f, 1.0f};
    platform::Color sensorColor{1.0f, 0.85f, 0.1f, 1.0f};

    /// The key that switches the view.
    static constexpr const char* toggleKey = "C";
    bool showing() const { return showing_; }

protected:
    void onFrame() override;

private:
    bool showing_ = false;
};
