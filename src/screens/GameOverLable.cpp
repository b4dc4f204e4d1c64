/*
 * Moves a UI label in world units from below the camera's view to a target point at constant
 * speed, scaling its distance from the target to pixels for drawing.
 */
#include "screens/GameOverLable.h"

#include "battle/MapGame.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

void GameOverLable::onFirstTick() {
    map = platform::handleOf(scene().findObjectOfType<MapGame>());
    if (map) {
        targetPosition = map->transform().position2();
    }
    centre_ = transform().position2();
    world_ = targetPosition;
    const platform::Camera* camera = platform::Camera::main(scene());
    // Leaving here keeps `pixelsPerUnit_` at 0, so draw() never moves the label.
    if (camera == nullptr || camera->pixelsPerUnit() <= 0.0f) {
        return;
    }
    pixelsPerUnit_ = camera->pixelsPerUnit();
    float halfHeight = 0.0f;
    if (const auto* rect = object().getComponent<platform::RectTransform>()) {
        halfHeight = rect->screenRect().size().y / 2.0f / pixelsPerUnit_;
    }
    // Just out of sight under the view's bottom edge.
    world_.y -= camera->orthographicSize() + halfHeight;
    draw();
}

void GameOverLable::onFrame() {
    const glm::vec2 toTarget = targetPosition - world_;
    const float step = speed * time().deltaTime();
    const float distance = glm::length(toTarget);
    // Snapping within one step prevents overshoot and keeps a zero distance out of the division.
    // At speed 5, a 0.02 s frame gives a step of 0.1.
    world_ = distance <= step ? targetPosition : world_ + toTarget / distance * step;
    draw();
}

void GameOverLable::draw() {
    if (pixelsPerUnit_ > 0.0f) {
        transform().setPosition2(centre_ + (world_ - targetPosition) * pixelsPerUnit_);
    }
}
