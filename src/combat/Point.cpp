/*
 * Shows a fixed number and removes its own object after a delay.
 */
#include "combat/Point.h"

#include "platform/Object.h"
#include "platform/ui/Text.h"

#include <string>

namespace {
constexpr int shownPoints = 100;
} // namespace

void Point::onFirstTick() {
    // The lifetime is copied here, so changing timeLive after the first tick has no effect.
    startSequence(DestroyAfterTime(timeLive));
    setpoint(shownPoints);
}

void Point::setpoint(int point) {
    if (platform::Text* text = textNum.get()) {
        text->setText(std::to_string(point));
    }
}

platform::Sequence Point::DestroyAfterTime(float time) {
    co_await platform::wait(time);
    object().destroy();
}
