#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Handle.h"

#include <string>

namespace platform {
class SoundSource;
}

/// The one sound board of a scene, on an object that also holds its SoundSource. Every effect plays
/// once on that source at full volume, on top of whatever sounds already. On its first tick it
/// applies the stored sound setting and plays the jingle of the last battle's outcome. Any clip may
/// be empty: an empty clip plays nothing.
class SoundManager final : public platform::Component {
public:
    platform::AudioClip shootSound;
    platform::AudioClip deadSound;
    platform::AudioClip getShootedSound;
    platform::AudioClip gameBeginSound;
    platform::AudioClip movingSound;
    platform::AudioClip countingSound;
    platform::AudioClip mainHouseSound;
    platform::AudioClip itiemShowSound;
    platform::AudioClip bulletBot;
    platform::AudioClip objectShootedSound;
    platform::AudioClip getItiemSound;
    platform::AudioClip gameover1;
    platform::AudioClip gameover2;
    platform::AudioClip win1;
    platform::AudioClip win2;
    /// The base's ring is under fire (the screen's alarm).
    platform::AudioClip baseAlarmSound;
    /// The stored settings, read on the first tick: sound 0 on, anything else muted; music is kept only.
    int numberSound = 0;
    int numberMusic = 0;

    void PlayShootSound();
    void BotShootSound();
    void PlayDeadSound();
    void PlayGetShootedSound();
    void PlayGameBeginSound();
    void PlayCoutingSound();
    /// Plays only while the source is silent.
    void PlayMovingSound();
    void PlayMainHouseExploreSound();
    void PlayItiemShowSound();
    void PlayObjectShootedSound();
    void PlayGetItiemSound();
    void PlayBaseAlarmSound();

    /// The jingle for a stored outcome text and level: win for exactly "TRUE", else game over; the
    /// first of each pair for an even level, the second for an odd one.
    const platform::AudioClip& outcomeJingle(const std::string& isGameSuccess, int level) const;
    /// The board's source (on the same object); null when the object has none.
    platform::SoundSource* source() const;

protected:
    void onCreate() override;
    void onFirstTick() override;

private:
    void play(const platform::AudioClip& clip);
};
