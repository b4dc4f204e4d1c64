/*
 * Tracks the plays one source has started, so that later mute and volume changes reach them.
 * One-shots collect in a list that is pruned of finished plays, while the loop has a single slot.
 */
#include "platform/SoundSourceState.h"

#include <algorithm>

namespace platform {

void SoundSourceState::playOneShot(ClipId clip, float volumeScale) {
    forgetFinished();
    PlayId play = audio_->play(clip, effectiveVolume(volumeScale));
    if (play.valid()) {
        plays_.push_back({play, volumeScale});
    }
}

void SoundSourceState::playLoop(ClipId clip) {
    // The slot holds one id, so overwriting it first would leave the old loop impossible to stop.
    stopLoop();
    loop_ = audio_->playLoop(clip, effectiveVolume(1.0f));
}

void SoundSourceState::stopLoop() {
    if (loop_.valid()) {
        audio_->stop(loop_);
        loop_ = {};
    }
}

bool SoundSourceState::isPlaying() const {
    if (loop_.valid() && audio_->isPlaying(loop_)) {
        return true;
    }
    return std::any_of(plays_.begin(), plays_.end(),
                       [this](const OneShot& shot) { return audio_->isPlaying(shot.play); });
}

void SoundSourceState::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void SoundSourceState::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void SoundSourceState::forgetFinished() {
    std::erase_if(plays_, [this](const OneShot& shot) { return !audio_->isPlaying(shot.play); });
}

void SoundSourceState::applyVolume() {
    forgetFinished();
    for (const OneShot& shot : plays_) {
        // Each shot keeps its own scale: volume 0.5 and scale 0.8 give 0.4, or 0 while muted.
        audio_->setVolume(shot.play, effectiveVolume(shot.scale));
    }
    audio_->setVolume(loop_, effectiveVolume(1.0f));
}

} // namespace platform
