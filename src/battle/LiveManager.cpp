#include "battle/LiveManager.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

#include <string>

void LiveManager::onFirstTick() {
    text = platform::handleOf(object().getComponent<platform::Text>());
    SetLiveNum(liveNum);
}

void LiveManager::SetLiveNum(int num) {
    liveNum = num;
    if (text) {
        text->setText(std::to_string(num));
    }
}

void LiveManager::Flip() {
    // A second blink started during a running one adds a second call; whichever ends the blink
    // cancels both.
    repeat("flip", 0.1, 0.2, [this] { flip(); });
}

void LiveManager::flip() {
    isRender = !isRender;
    show(isRender);
    // The frame time of this frame, not the call period: the blink lasts about twelve calls at 60 fps.
    timeFlipCounter += time().deltaTime();
    if (timeFlipCounter >= timeFlip) {
        timeFlipCounter = 0.0f;
        show(true);
        cancelRepeats();
    }
}

void LiveManager::show(bool visible) {
    if (text) {
        text->setEnabled(visible);
    }
}
