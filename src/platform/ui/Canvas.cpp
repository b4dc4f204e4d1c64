#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/ui/UiState.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect Canvas::screenRect() const {
    const glm::vec2 screen = glm::vec2(engine().screenSize());
    if (!fitSafeArea_) {
        return {0.0f, 0.0f, screen.x, screen.y};
    }
    const SafeInsets& in = engine().safeInsets();
    return {in.left, in.bottom, std::max(0.0f, screen.x - in.left - in.right),
            std::max(0.0f, screen.y - in.bottom - in.top)};
}

float Canvas::scaleFactor() const {
    // Blending the two ratios in log space makes a 0.5 match treat a screen twice as wide and half as
    // tall as the reference like the reference itself.
    const glm::vec2 size = glm::max(screenRect().size(), glm::vec2(1.0f));
    const glm::vec2 ref = glm::max(referenceResolution_, glm::vec2(1.0f));
    const float logWidth = std::log2(size.x / ref.x);
    const float logHeight = std::log2(size.y / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

Rect Canvas::rect() const {
    const glm::vec2 size = screenRect().size() / scaleFactor();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::refresh() {
    const Rect screen = screenRect();
    const float k = scaleFactor();
    Transform& t = transform();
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
