/*
 * Fits a layout made in reference pixels to the screen. One cached fit holds the covered area and
 * the scale, and the queries read it, so they agree with each other. refresh writes that fit to
 * the object's transform, which passes it on to the objects below. While enabled, the canvas is
 * registered with the scene's UiState.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/UiState.h"

#include <algorithm>
#include <cmath>

namespace platform {

const Canvas::Fit& Canvas::fit() const {
    const glm::ivec2 screen = engine().screenSize();
    const SafeInsets& in = engine().safeInsets();
    Fit& f = fit_;
    // The setters only store values, so this comparison is what notices a change. The initial
    // match of -1 lies outside the clamped 0 to 1, so the first call computes the fit.
    if (f.screen == screen && f.insets.left == in.left && f.insets.bottom == in.bottom &&
        f.insets.right == in.right && f.insets.top == in.top && f.reference == referenceResolution_ &&
        f.match == match_ && f.safe == fitSafeArea_) {
        return f;
    }
    f = {screen, in, referenceResolution_, match_, fitSafeArea_, {}, 1.0f};
    const glm::vec2 size(screen);
    f.screenRect = fitSafeArea_ ? Rect{in.left, in.bottom, std::max(0.0f, size.x - in.left - in.right),
                                       std::max(0.0f, size.y - in.bottom - in.top)}
                                : Rect{0.0f, 0.0f, size.x, size.y};
    // Blending the two ratios in log space makes a 0.5 match treat a screen twice as wide and half as
    // tall as the reference like the reference itself.
    const glm::vec2 fitted = glm::max(f.screenRect.size(), glm::vec2(1.0f));
    const glm::vec2 ref = glm::max(referenceResolution_, glm::vec2(1.0f));
    const float logWidth = std::log2(fitted.x / ref.x);
    const float logHeight = std::log2(fitted.y / ref.y);
    // A 2400 x 1080 area against 1920 x 1080 gives 1.25 at match 0, 1 at match 1 and about 1.12 at
    // 0.5.
    f.scale = std::exp2(logWidth + (logHeight - logWidth) * match_);
    return f;
}

Rect Canvas::screenRect() const {
    return fit().screenRect;
}

float Canvas::scaleFactor() const {
    return fit().scale;
}

Rect Canvas::rect() const {
    const Fit& f = fit();
    const glm::vec2 size = f.screenRect.size() / f.scale;
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::refresh() {
    const Rect screen = screenRect();
    const float k = scaleFactor();
    Transform& t = transform();
    // rect() is centred on local (0, 0), so that point goes to the middle of the covered area.
    const glm::vec3 position(screen.center(), 0.0f);
    const glm::vec3 scale(k, k, 1.0f);
    if (t.localPosition() != position) {
        t.setLocalPosition(position);
    }
    if (t.localScale() != scale) {
        t.setLocalScale(scale);
    }
    if (t.localRotation() != glm::vec3(0.0f)) {
        t.setLocalRotation(glm::vec3(0.0f));
    }
}

void Canvas::onCreate() {
    refresh();
}

void Canvas::onEnable() {
    scene().service<UiState>().addCanvas(*this);
}

void Canvas::onDisable() {
    scene().service<UiState>().removeCanvas(*this);
}

} // namespace platform
