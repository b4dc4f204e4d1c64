#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>
#include <optional>

namespace platform {

class Canvas;

/// The layout of a UI object inside its parent's rectangle, in the parent's local units (reference
/// pixels under an unscaled parent). Anchors are fractions of the parent's rectangle; the object's
/// pivot sits at the anchor point picked by the pivot, moved by `anchoredPosition`; its size is the
/// anchors' span plus `sizeDelta`. Scale and rotation come from the object's Transform.
///
/// The object's Transform local position is kept equal to the pivot's position relative to the
/// parent's pivot. Game code may move the Transform instead (world positions of UI objects are screen
/// pixels): the new place is taken over as the anchored position at the next layout.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(glm::vec2 a) { anchorMin_ = a; }
    void setAnchorMax(glm::vec2 a) { anchorMax_ = a; }
    /// Both anchors at one point of the parent (no stretching).
    void setAnchor(glm::vec2 a) { anchorMin_ = anchorMax_ = a; }
    /// Fraction of the own rectangle, (0, 0) lower left, (0.5, 0.5) centre (default).
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 p) { pivot_ = p; }
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 s) { sizeDelta_ = s; }
    /// Fills the parent: anchors (0, 0) to (1, 1), no offsets.
    void stretch();

    /// The own rectangle in local units, relative to the pivot.
    Rect rect() const;
    /// The rectangle on the screen in pixels (y up); the bounds of it when rotated.
    Rect screenRect() const;
    /// A screen point in local units relative to the pivot; nothing when the object is not under a
    /// canvas or is scaled to nothing.
    std::optional<glm::vec2> screenToLocal(glm::vec2 screen) const;
    /// Whether a screen point lies on the rectangle (rotation and scale respected).
    bool containsScreenPoint(glm::vec2 screen) const;
    /// The canvas above this object, if any.
    Canvas* canvas() const;

    /// Brings the Transform up to date with the anchors for the parent's current rectangle, and the
    /// parents' first. Every query above does this itself.
    void layout() const;
    /// UI layer: the same for this object alone, once its parents are up to date (a walk from the
    /// canvas down does each object once instead of each one's whole chain).
    void layoutSelf() const { syncSelf(); }

protected:
    void onCreate() override;

private:
    Rect parentRect() const;
    void syncSelf() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    // Layout state: the Transform is a view of it that game code may write to.
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec2 written_{0.0f};
    mutable bool synced_ = false;
    // Set while a template fills the object, so its anchored position wins over the placement.
    bool anchoredPending_ = false;
    // The parent's layout component, kept while the parent stays the same: every layout and drawing
    // asks for the parent's rectangle, and finding it by type each time would cost the most.
    mutable const Object* parentSeen_ = nullptr;
    mutable Handle<RectTransform> parentRect_;
    mutable Handle<Canvas> parentCanvas_;
};

/// The rect-local point (relative to its pivot, in its local units) under a screen point in pixels.
std::optional<glm::vec2> screenPointToLocal(const RectTransform& rect, glm::vec2 screen);

} // namespace platform
