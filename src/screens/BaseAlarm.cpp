/*
 * Watches the base's hit counter from frame to frame and turns each change into a strike time. The
 * sound and the banner both run off that time, but the sound has its own gap, so steady fire keeps
 * the banner up without restarting the sound.
 */
#include "screens/BaseAlarm.h"

#include "battle/MainHouse.h"
#include "combat/SoundManager.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <cmath>

void BaseAlarm::onFirstTick() {
    sound_ = platform::handleOf(scene().findObjectOfType<SoundManager>());
    if (const MainHouse* house = MainHouse::instance.get()) {
        // Hits counted before this first tick are not taken as strikes.
        seen_ = house->ringHits;
    }
    if (platform::Object* b = banner.get()) {
        b->setActive(false);
    }
}

bool BaseAlarm::showing() const {
    const platform::Object* b = banner.get();
    return b != nullptr && b->activeSelf();
}

void BaseAlarm::onFrame() {
    const double now = time().time();
    if (const MainHouse* house = MainHouse::instance.get(); house != nullptr && house->ringHits != seen_) {
        // Several hits between two frames all count: from 3 to 5 adds 2.
        strikes_ += house->ringHits > seen_ ? house->ringHits - seen_ : 0;
        seen_ = house->ringHits;
        lastStrike_ = now;
        if (now - lastSound_ >= soundGap) {
            lastSound_ = now;
            ++sounded_;
            if (SoundManager* s = sound_.get()) {
                s->PlayBaseAlarmSound();
            }
        }
    }
    platform::Object* b = banner.get();
    if (b == nullptr) {
        return;
    }
    // Before the first strike the stored time is far in the past, which keeps the banner hidden.
    const double since = now - lastStrike_;
    const bool show = since >= 0.0 && since < holdTime;
    if (b->activeSelf() != show) {
        b->setActive(show);
    }
    if (show) {
        // At 4 blinks a second a cycle lasts 0.25 s, and its first 0.125 s is lit.
        const bool lit = std::fmod(since * blinkRate, 1.0) < 0.5;
        tint(*b, lit ? on : off);
    }
}

// The banner's icon and words blink together.
void BaseAlarm::tint(platform::Object& o, platform::Color c) {
    for (platform::Object* child : o.children()) {
        if (auto* image = child->getComponent<platform::UiImage>()) {
            image->setColor(c);
        }
        if (auto* text = child->getComponent<platform::Text>()) {
            text->setColor(c);
        }
    }
}
