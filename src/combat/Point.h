#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Text;
}

/// A pop-up that always reads "100": it writes the number at its first tick, after whatever its
/// creator wrote, and goes after `timeLive` seconds.
class Point final : public platform::Component {
public:
    /// Lifetime, seconds (the template may set another).
    float timeLive = 1.0f;
    /// The label that shows the number (template).
    platform::Handle<platform::Text> textNum;

    /// Shows `point` in plain decimal.
    void setpoint(int point);
    /// Waits `time` scaled seconds, then removes the pop-up.
    platform::Sequence DestroyAfterTime(float time);

protected:
    void onFirstTick() override;
};
