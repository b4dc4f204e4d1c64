#include "screens/GameOverLable.h"

#include "battle/MapGame.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"

void GameOverLable::onFirstTick() {
    map = platform::handleOf(scene().findObjectOfType<MapGame>());
    if (map) {
        targetPosition = map->transform().position2();
    }
    const platform::Camera* camera = platform::Camera::main(scene());
    world_ = camera ? glm::vec2(camera->screenToWorld(transform().position2())) : transform().position2();
}

void GameOverLable::onFrame() {
    const glm::vec2 toTarget = targetPosition - world_;
    const float step = speed * time().deltaTime();
    const float distance = glm::length(toTarget);
    world_ = distance <= step ? targetPosition : world_ + toTarget / distance * step;
    const platform::Camera* camera = platform::Camera::main(scene());
    const glm::vec2 drawn = camera ? glm::vec2(camera->worldToScreen(glm::vec3(world_, 0.0f))) : world_;
    transform().setPosition(glm::vec3(drawn, 0.0f));
}
