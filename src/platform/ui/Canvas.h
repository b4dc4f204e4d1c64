#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

namespace platform {

/// The root of a screen's UI: put it on a root scene object and make the UI objects (each with a
/// RectTransform) its descendants. Layouts are written in reference pixels; the canvas scales them to
/// the screen and keeps them inside the safe area. It drives its own object's transform, so the world
/// position of any UI object is its pivot in screen pixels (origin bottom-left, y up).
class Canvas final : public Component {
public:
    /// Size in reference pixels the layouts are made for (default 1920 x 1080).
    void setReferenceResolution(glm::vec2 size) { referenceResolution_ = size; }
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    /// 0 scales by the width ratio, 1 by the height ratio, in between blends them (default 0).
    void setMatchWidthOrHeight(float match) { match_ = glm::clamp(match, 0.0f, 1.0f); }
    float matchWidthOrHeight() const { return match_; }
    /// Canvases with a higher order draw on top of and take touches before lower ones (default 0).
    void setSortOrder(int order) { sortOrder_ = order; }
    int sortOrder() const { return sortOrder_; }
    /// Whether the canvas covers only the safe area (default) or the whole screen.
    void setFitSafeArea(bool fit) { fitSafeArea_ = fit; }
    bool fitSafeArea() const { return fitSafeArea_; }

    /// Screen pixels per reference pixel.
    float scaleFactor() const;
    /// The part of the screen the canvas covers, in pixels (y up).
    Rect screenRect() const;
    /// The canvas's rectangle in reference pixels, relative to its centre (its pivot).
    Rect rect() const;
    /// Moves the canvas object to the screen's current size; the UI layer calls it before layout.
    void refresh();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Fit {
        glm::ivec2 screen{-1};
        SafeInsets insets;
        glm::vec2 reference{0.0f};
        float match = -1.0f;
        bool safe = false;
        Rect screenRect;
        float scale = 1.0f;
    };
    /// Every rect transform asks for the canvas's rectangle: worked out once per screen shape.
    const Fit& fit() const;

    glm::vec2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.0f;
    int sortOrder_ = 0;
    bool fitSafeArea_ = true;
    mutable Fit fit_;
};

} // namespace platform
