#include "screens/CameraPlayer.h"

#include "platform/Object.h"
#include "platform/Scene.h"

#include <algorithm>

void CameraPlayer::onFirstTick() {
    Player = platform::handleOf(scene().find("Player"));
}

void CameraPlayer::onFrame() {
    const platform::Object* followed = Player.get();
    if (!followed) {
        return;
    }
    const glm::vec2 at = followed->transform().position2();
    // Minimum first, then maximum: when the rectangle is narrower than nothing, the maximum wins.
    const float x = std::min(std::max(at.x, minX), maxX);
    const float y = std::min(std::max(at.y, minY), maxY);
    transform().setPosition(glm::vec3(x, y, transform().position().z));
}
