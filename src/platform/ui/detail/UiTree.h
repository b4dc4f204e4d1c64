#pragma once

// Private to the platform: the walk over the scene's UI that drawing and touches share.
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {
class Canvas;
class Object;
class RectTransform;
class Scene;
} // namespace platform

namespace platform::detail {

struct UiNode {
    Object* object = nullptr;
    RectTransform* rect = nullptr; ///< null for a plain object between UI objects
    Canvas* canvas = nullptr;
    Rect clip;          ///< screen pixels the node may draw on and be touched in (scroll views cut it)
    float alpha = 1.0f; ///< the canvas groups' fade over the node (drawing only)
};

/// The active UI objects of the active canvases in drawing order: canvases by sort order, then each
/// tree depth first, parents before children and earlier siblings first, so later nodes lie on top.
std::vector<UiNode> collectUiNodes(Scene& scene);

/// Whether touches stop at the object: images and labels that take them, buttons, pointer events
/// and scroll views.
bool isRaycastTarget(const Object& object);

/// The topmost raycast target under a screen point, or null.
Object* raycast(Scene& scene, glm::vec2 screen);

} // namespace platform::detail
