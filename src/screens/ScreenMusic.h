#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class SoundSource;
}

/// A screen's music: loops `music` on the SoundSource of its own object for as long as the screen
/// lives, heard while the stored music switch "numberMusic" is 0 (on) and silent otherwise. The switch
/// is read every frame, paused or not, so a toggle on the title or the pause panel is followed at once
/// without those screens knowing about the music.
class ScreenMusic final : public platform::Component {
public:
    platform::AudioClip music;

    explicit ScreenMusic(platform::AudioClip clip = {}) : music(std::move(clip)) {}

    /// True while the switch says the music is off.
    bool muted() const { return muted_; }

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void follow();

    platform::Handle<platform::SoundSource> source_;
    bool muted_ = false;
};
