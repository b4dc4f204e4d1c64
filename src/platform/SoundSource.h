#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/SoundSourceState.h"

#include <memory>

namespace platform {

/// A sound source component: overlapping one-shots, volume, mute and an is-playing query.
class SoundSource final : public Component {
public:
    /// Plays `clip` once on top of whatever this source is playing.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    /// Plays `clip` over and over (music) until `stopLoop` or this source's end; one loop per source.
    void playLoop(const AudioClip& clip);
    void stopLoop();
    bool isLooping() const;
    bool isPlaying() const;
    /// Muting also silences the one-shots already sounding.
    void setMute(bool mute);
    bool mute() const;
    void setVolume(float volume);
    float volume() const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    SoundSourceState& state();
    std::unique_ptr<SoundSourceState> state_;
    bool mute_ = false;
    float volume_ = 1.0f;
};

} // namespace platform
