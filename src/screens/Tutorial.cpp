/*
 * Moves a pointer toward the front entry of the shared tutorial list and then swings it beside
 * that target. Each frame looks the target up again and hides the pointer if there is none. The
 * list's start flag separates the two phases: reaching the goal sets it, and while it is set only
 * x changes.
 */
#include "screens/Tutorial.h"

#include "battle/Itiem.h"
#include "screens/ListTutorial.h"

#include "platform/Object.h"
#include "platform/Time.h"

namespace {

constexpr glm::vec2 leftOfTarget{0.5f, 0.0f};
constexpr float nearest = 0.3f; ///< the bobbing's near end, left of the target
constexpr float farthest = 0.5f;
constexpr float bobSpeed = 0.5f;   ///< units per second
constexpr float glideSpeed = 2.0f; ///< units per second

bool gone(const platform::Object& target) {
    if (!target.activeInHierarchy() || target.isPendingDestroy()) {
        return true;
    }
    // The item is never destroyed: taken or expired, it is parked off the map.
    const Itiem* item = target.getComponent<Itiem>();
    // A threshold rather than an exact match: an item at or left of half of parkedAt counts as
    // gone.
    return item != nullptr && target.transform().position2().x <= Itiem::parkedAt / 2.0f;
}

} // namespace

platform::Object* Tutorial::firstTarget() const {
    ListTutorial* list = ListTutorial::instance.get();
    if (list == nullptr || list->listTt.empty()) {
        return nullptr;
    }
    platform::Object* target = list->listTt.front().get();
    return target != nullptr && !gone(*target) ? target : nullptr;
}

void Tutorial::onFirstTick() {
    if (platform::Object* target = firstTarget()) {
        transform().setPosition2(target->transform().position2() - leftOfTarget);
    }
}

void Tutorial::onFrame() {
    platform::Object* target = firstTarget();
    if (target == nullptr) {
        // A pointer at nothing helps nobody.
        object().setActive(false);
        return;
    }
    // A target was found, so firstTarget() has already seen the instance set.
    ListTutorial& list = *ListTutorial::instance;
    const glm::vec2 goal = target->transform().position2() - leftOfTarget;
    glm::vec2 at = transform().position2();
    if (at == goal || list.start) {
        list.start = true;
        const float tx = target->transform().position2().x;
        const float step = bobSpeed * time().deltaTime();
        // With the target at x = 4, the pointer goes right until past 3.7, then left until past
        // 3.5, and turns again.
        if (move) {
            at.x -= step;
            if (at.x < tx - farthest) {
                move = false;
            }
        } else {
            at.x += step;
            if (at.x > tx - nearest) {
                move = true;
            }
        }
        transform().setPosition2({at.x, transform().position2().y});
        return;
    }
    const glm::vec2 toGoal = goal - at;
    const float reach = glideSpeed * time().deltaTime();
    const float distance = glm::length(toGoal);
    // The last step lands on the goal itself instead of overshooting, so the equality test above
    // can succeed; distance is above zero whenever it divides.
    transform().setPosition2(distance <= reach ? goal : at + toGoal / distance * reach);
}
