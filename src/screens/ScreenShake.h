#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

/// Shakes its object (the main camera) for a moment: the player's tank or the base blown up. The
/// stored switch "numberShake" (0 on) is read at each request, so switching it off stops the next
/// shake. The offset is laid on after everything else of the frame has moved the camera, and taken
/// off again before the next, so the camera's follow is never pushed off its place.
class ScreenShake final : public platform::Component {
public:
    /// Starts (or makes stronger and longer) a shake of up to `strength` world units for `seconds`,
    /// fading out. False when the switch has shakes off.
    bool shake(float strength, float seconds);
    /// The offset laid on now, world units.
    glm::vec2 offset() const { return applied_; }
    bool shaking() const { return left_ > 0.0f; }

private:
    platform::Sequence run();
    glm::vec2 settle();

    float strength_ = 0.0f;
    float length_ = 0.0f;
    float left_ = 0.0f;
    glm::vec2 applied_{0.0f};
    glm::vec3 wrote_{0.0f};
    bool running_ = false;
};
