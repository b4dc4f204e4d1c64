/*
 * Adds up game time, then hides its object and rewinds for the next showing.
 */
#include "screens/TextNotify.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"

void TextNotify::onFrame() {
    time += engine().time().deltaTime();
    if (time > shownSeconds) {
        object().setActive(false);
        time = 0.0f;
    }
}
