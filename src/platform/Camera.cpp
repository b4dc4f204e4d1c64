/*
 * Converts between screen pixels and world units, and picks the scene's main camera. The
 * conversions share one scale, pixelsPerUnit(), and treat the object's position as the middle of
 * the screen. The enable and disable hooks keep the camera on the scene's render list, which
 * main() searches.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/detail/RenderList.h"

#include <algorithm>

namespace platform {

void Camera::setOrthographicSize(float halfHeight) {
    if (halfHeight > 0.0f) {
        size_ = halfHeight;
    }
}

glm::vec2 Camera::screen() const {
    // At least 1 x 1, so a zero-sized screen cannot give a zero scale for the conversions to
    // divide by.
    return glm::vec2(glm::max(engine().screenSize(), glm::ivec2(1)));
}

float Camera::pixelsPerUnit() const {
    // The view is 2 * size_ units high: 720 pixels at size 5 give 720 / 10 = 72.
    return screen().y / (2.0f * size_);
}

glm::vec2 Camera::worldToScreen(const glm::vec3& world) const {
    const glm::vec2 centre = transform().position2();
    return (glm::vec2(world) - centre) * pixelsPerUnit() + screen() * 0.5f;
}

glm::vec3 Camera::screenToWorld(const glm::vec2& point) const {
    const glm::vec2 centre = transform().position2();
    return glm::vec3((point - screen() * 0.5f) / pixelsPerUnit() + centre, 0.0f);
}

Rect Camera::viewRect() const {
    const glm::vec2 half = screen() * 0.5f / pixelsPerUnit();
    const glm::vec2 centre = transform().position2();
    return Rect::fromMinMax(centre - half, centre + half);
}

Camera* Camera::main(Scene& scene) {
    Camera* best = nullptr;
    auto better = [&](Camera* c) {
        if (!best) {
            return true;
        }
        const bool tagged = c->object().compareTag("MainCamera");
        const bool bestTagged = best->object().compareTag("MainCamera");
        // A tag beats creation order; between equals the lower sequence wins.
        return tagged != bestTagged ? tagged : c->sequence_ < best->sequence_;
    };
    for (Camera* c : scene.service<detail::RenderList>().cameras()) {
        if (better(c)) {
            best = c;
        }
    }
    return best;
}

void Camera::onCreate() {
    sequence_ = scene().service<detail::RenderList>().nextSequence();
}

void Camera::onEnable() {
    enabledHook_ = true;
    if (!list_) {
        scene().service<detail::RenderList>().addCamera(*this);
    }
}

void Camera::onDisable() {
    enabledHook_ = false;
    if (list_) {
        list_->removeCamera(*this);
    }
}

void Camera::onDestroy() {
    onDisable();
}

} // namespace platform
