/*
 * Copies the stored music switch to the sound source beside it, first before the loop starts, so a
 * switched-off screen starts silent, then every frame, writing only when the two differ.
 */
#include "screens/ScreenMusic.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SoundSource.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

void ScreenMusic::onFirstTick() {
    source_ = platform::handleOf(object().getComponent<platform::SoundSource>());
    follow();
    if (source_ && !music.empty()) {
        source_->playLoop(music);
    }
}

void ScreenMusic::onFrame() {
    follow();
}

void ScreenMusic::follow() {
    muted_ = SaveStore(engine().prefs()).getInt(SaveKeys::numberMusic) != 0;
    if (source_ && source_->mute() != muted_) {
        source_->setMute(muted_);
    }
}
