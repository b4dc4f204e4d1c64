#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

namespace platform {

/// Fades a UI object and everything under it: their images and labels are drawn with `alpha`
/// times their own opacity. Touches are not changed: an invisible group still takes them, so a
/// control faded out still answers the finger that brings it back. Groups inside groups multiply.
class CanvasGroup final : public Component {
public:
    /// 0 (not drawn) .. 1 (as the images say); default 1.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = glm::clamp(alpha, 0.0f, 1.0f); }

private:
    float alpha_ = 1.0f;
};

} // namespace platform
