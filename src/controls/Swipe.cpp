#include "controls/Swipe.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"

void Swipe::onCreate() {
    if (!instance) {
        instance = platform::handleOf(this);
    }
}

void Swipe::onFrame() {
    const platform::Input& in = engine().input();
    if (in.touchCount() == 0) {
        return;
    }
    const platform::Touch& touch = in.touches().front();
    // A quick flick can begin and end within one frame: its start still counts.
    if (touch.phase == platform::TouchPhase::Began || touch.startedThisFrame) {
        firstPressPos = touch.position;
        touchtime = static_cast<float>(engine().time().time());
    }
    if (touch.phase == platform::TouchPhase::Ended) {
        finish(touch.position);
    }
}

void Swipe::finish(glm::vec2 at) {
    secondPressPos = at;
    const glm::vec2 span = secondPressPos - firstPressPos;
    // A finger lifted where it went down has no direction (and must not become NaN).
    currentSwipe = glm::length(span) > 0.0f ? glm::normalize(span) : glm::vec2(0.0f);
    if (static_cast<float>(engine().time().time()) - touchtime <= minSwipeSeconds) {
        return;
    }
    if (currentSwipe.x < 0.0f) {
        engine().log().info("left swipe");
    } else if (currentSwipe.x > 0.0f) {
        engine().log().info("right swipe");
    }
}
