/*
 * Flattens the UI object trees into one list of nodes, each carrying the clip rectangle and fade
 * inherited from its ancestors. Hit testing rebuilds that list and reads it backwards, so the
 * object drawn last is asked first. The walk also lays out each rectangle on its way down, which
 * the hit test relies on when it reads transforms directly.
 */
#include "platform/ui/detail/UiTree.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiState.h"

#include <cmath>

namespace platform::detail {

namespace {
// Reaches from -1e9 to 1e9 on both axes, so it cuts nothing on a screen.
constexpr Rect everywhere{-1e9f, -1e9f, 2e9f, 2e9f};

void walk(Object& o, Canvas& canvas, Rect clip, float alpha, std::vector<UiNode>& out) {
    // Returning here drops the whole subtree, so children need no check of their ancestors.
    if (o.isDestroyed() || !o.activeSelf()) {
        return;
    }
    RectTransform* rect = o.getComponent<RectTransform>();
    if (rect) {
        rect->layoutSelf();
    }
    if (const CanvasGroup* group = o.getComponent<CanvasGroup>(); group && group->enabled()) {
        // Fades multiply down the tree: a group at 0.5 inside another at 0.5 gives 0.25.
        alpha *= group->alpha();
    }
    out.push_back({&o, rect, &canvas, clip, alpha});
    // The clip is narrowed after the node is stored, so a scroll view keeps its parent's clip and
    // only its descendants are cut.
    if (ScrollView* view = o.getComponent<ScrollView>();
        view && rect && view->clipsContent() && view->enabled()) {
        clip = Rect::intersect(clip, rect->screenRect());
    }
    for (Object* child : o.children()) {
        walk(*child, canvas, clip, alpha, out);
    }
}
} // namespace

std::vector<UiNode> collectUiNodes(Scene& scene) {
    std::vector<UiNode> out;
    for (Canvas* canvas : scene.service<UiState>().canvases()) {
        canvas->refresh();
        for (Object* child : canvas->object().children()) {
            walk(*child, *canvas, everywhere, 1.0f, out);
        }
    }
    return out;
}

bool isRaycastTarget(const Object& o) {
    if (const UiImage* image = o.getComponent<UiImage>();
        image && image->enabled() && image->raycastTarget()) {
        return true;
    }
    if (const Text* text = o.getComponent<Text>(); text && text->enabled() && text->raycastTarget()) {
        return true;
    }
    return o.getComponent<Button>() || o.getComponent<PointerEvents>() || o.getComponent<ScrollView>();
}

namespace {
bool hits(const RectTransform& rect, glm::vec2 screen) {
    // The walk has just laid every node out: the transform can be read as it is.
    const glm::mat4 m = rect.transform().localToWorld();
    const glm::mat2 linear{glm::vec2(m[0]), glm::vec2(m[1])};
    // A scale of zero on either axis leaves no inverse, and no area to hit.
    if (std::abs(glm::determinant(linear)) < 1e-12f) {
        return false;
    }
    // The shift is taken off before the turn and scale are undone, giving the point in local
    // units.
    return rect.rect().contains(glm::inverse(linear) * (screen - glm::vec2(m[3])));
}
} // namespace

Object* raycast(Scene& scene, glm::vec2 screen) {
    const std::vector<UiNode> nodes = collectUiNodes(scene);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->rect && it->clip.contains(screen) && isRaycastTarget(*it->object) &&
            hits(*it->rect, screen)) {
            return it->object;
        }
    }
    return nullptr;
}

} // namespace platform::detail
