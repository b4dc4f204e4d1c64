/*
 * Gives a component its own sound state, built from the engine's audio, and passes plays, mute and
 * volume on to it. Mute and volume are also kept in the component, so they can be set before that
 * state exists.
 */
#include "platform/SoundSource.h"

#include "platform/Engine.h"

namespace platform {

void SoundSource::onCreate() {
    state();
}

void SoundSource::onDestroy() {
    // A destroyed source stops sounding, as its object is gone.
    if (state_) {
        // Stopping the loop leaves one-shots running, so the mute is what silences those.
        state_->setMute(true);
        state_->stopLoop();
    }
}

// Builds the state on first use and hands it the mute and volume set until then.
SoundSourceState& SoundSource::state() {
    if (!state_) {
        state_ = std::make_unique<SoundSourceState>(engine().audio());
        state_->setMute(mute_);
        state_->setVolume(volume_);
    }
    return *state_;
}

void SoundSource::playOneShot(const AudioClip& clip, float volumeScale) {
    state().playOneShot(clip.resolve(engine()), volumeScale);
}

void SoundSource::playLoop(const AudioClip& clip) {
    state().playLoop(clip.resolve(engine()));
}

void SoundSource::stopLoop() {
    if (state_) {
        state_->stopLoop();
    }
}

bool SoundSource::isLooping() const {
    return state_ && state_->isLooping();
}

bool SoundSource::isPlaying() const {
    return state_ && state_->isPlaying();
}

void SoundSource::setMute(bool mute) {
    mute_ = mute;
    if (state_) {
        state_->setMute(mute);
    }
}

bool SoundSource::mute() const {
    return mute_;
}

void SoundSource::setVolume(float volume) {
    volume_ = volume;
    if (state_) {
        state_->setVolume(volume);
    }
}

float SoundSource::volume() const {
    return volume_;
}

} // namespace platform
