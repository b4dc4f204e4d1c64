/*
 * Hides its object after shownSeconds, then zeroes the time for the next showing.
 */
#include "screens/Notify.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"

void Notify::onFrame() {
    time += engine().time().deltaTime();
    if (time > shownSeconds) {
        object().setActive(false);
        time = 0.0f;
    }
}
