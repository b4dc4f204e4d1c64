#pragma once

#include "platform/Audio.h"

#include <vector>

namespace platform {

/// One sound source: its one-shots overlap freely and all follow its volume and mute. A muted source
/// still plays (silently), so `isPlaying` reads the same whether it is muted or not. The sound
/// component wraps this; `audio` must outlive it.
class SoundSourceState final {
public:
    explicit SoundSourceState(Audio& audio) : audio_(&audio) {}

    /// Plays `clip` once at `volumeScale` × the source's volume, on top of what is already playing.
    /// An invalid clip plays nothing.
    void playOneShot(ClipId clip, float volumeScale = 1.0f);
    /// Starts `clip` looping at the source's volume, replacing this source's previous loop; it sounds
    /// (silently while muted) until `stopLoop` or the source's end.
    void playLoop(ClipId clip);
    void stopLoop();
    bool isLooping() const { return loop_.valid(); }
    /// True while any of this source's own plays is still sounding.
    bool isPlaying() const;

    /// Muting also silences the plays already sounding; unmuting brings them back.
    void setMute(bool mute);
    bool mute() const { return mute_; }
    /// 0..1; applies to the plays already sounding as well.
    void setVolume(float volume);
    float volume() const { return volume_; }

private:
    struct OneShot {
        PlayId play;
        float scale = 1.0f;
    };

    float effectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void forgetFinished();
    void applyVolume();

    Audio* audio_;
    std::vector<OneShot> plays_;
    PlayId loop_;
    bool mute_ = false;
    float volume_ = 1.0f;
};

} // namespace platform
