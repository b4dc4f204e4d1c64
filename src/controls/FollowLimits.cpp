/*
 * Polls the screen size every frame and hands the follow camera new limits when it has changed.
 */
#include "controls/FollowLimits.h"

#include "platform/Engine.h"
#include "screens/CameraPlayer.h"

void FollowLimits::onFirstTick() {
    apply();
}

void FollowLimits::onFrame() {
    apply();
}

void FollowLimits::apply() {
    const glm::ivec2 screen = engine().screenSize();
    CameraPlayer* camera = follow.get();
    if (screen == fitted_ || !camera || !limits) {
        return;
    }
    // Stored only past the guard, so a missing camera is tried again next frame.
    fitted_ = screen;
    const glm::vec4 l = limits(glm::vec2(screen));
    camera->minX = l.x;
    camera->minY = l.y;
    camera->maxX = l.z;
    camera->maxY = l.w;
}
