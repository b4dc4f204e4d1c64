#pragma once

#include "platform/Color.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {
class Object;
class Scene;
} // namespace platform

namespace content {

/// The guide of a level scene: the pointer over the battlefield and the notice on the screen.
struct TutorialDef {
    std::string pointerSprite = "tutorial_pointer"; ///< points down, its tip at the pivot
    float pointerScale = 1.5f;                      ///< 24 px tall: about a tank and a half
    /// Turns the downward pointer to point right, at the target beside it.
    glm::vec3 pointerRotation{0.0f, 0.0f, 90.0f};
    /// The notice: a banner that slides down from above the top edge (reference pixels).
    glm::vec2 noticeSize{1100.0f, 110.0f};
    float noticeTop = 150.0f; ///< from the top edge to the banner's centre when shown
    float noticeSlideSeconds = 0.35f;
    float noticeTextSize = 46.0f;
    platform::Color noticeColor{1.0f, 0.86f, 0.3f, 1.0f};
    std::string level1Text = "Shoot the brick wall the arrow points at!";
    /// The item may lie anywhere on the map, out of sight: the arrow waits beside it. Both texts fit
    /// the banner at its size (about 41 characters).
    std::string level2Text = "Drive over the power-up by the arrow!";
};

/// Adds `ListTutorial` with its hidden pointer (`Tutorial`) and notice to a level scene; the notice
/// goes under `screen` (the control panel). Every level has one; it guides only levels 1 and 2.
void buildTutorial(platform::Scene& scene, platform::Object& screen, int level, const TutorialDef& def = {});

} // namespace content
