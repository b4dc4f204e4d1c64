#include "combat/Shield.h"

#include "platform/Object.h"
#include "platform/Time.h"

void Shield::createShield(float timeShieldLive) {
    isTurnOn = true;
    timeLive = timeShieldLive;
    timeLiveCounter = timeShieldLive;
}

// The bubble and the tank's own shield time start from the same value and count the same frame
// time, so they run out together.
void Shield::onFrame() {
    if (isTurnOn) {
        timeLiveCounter -= time().deltaTime();
    }
    if (timeLiveCounter <= 0.0f) {
        object().destroy();
    }
}
