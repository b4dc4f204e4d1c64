/*
 * Plays one-shot sounds through the SoundSource on its own object. The stored mute is applied on
 * creation and again on the first tick, which then picks and plays the outcome jingle. The effect
 * methods all go through play(), which looks the source up on each call, so a missing source means
 * silence rather than a null access.
 */
#include "combat/SoundManager.h"

#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SoundSource.h"

// The battle manager plays the battle-start sound on its own creation, before this board's first
// tick: the stored mute is applied from the start, so a muted game never sounds for a frame.
void SoundManager::onCreate() {
    if (platform::SoundSource* s = source()) {
        s->setMute(SaveStore(engine().prefs()).getInt(SaveKeys::numberSound, 0) != 0);
    }
}

void SoundManager::onFirstTick() {
    SaveStore store(engine().prefs());
    const std::string isGameSuccess = store.getString(SaveKeys::isGameSuccess);
    const int level = store.getInt(SaveKeys::levelPicked, 0);
    numberMusic = store.getInt(SaveKeys::numberMusic, 0);
    numberSound = store.getInt(SaveKeys::numberSound, 0);
    if (platform::SoundSource* s = source()) {
        // Set again from the value just read, so a setting stored since creation counts and
        // numberSound agrees with the source.
        s->setMute(numberSound != 0);
    }
    play(outcomeJingle(isGameSuccess, level));
}

const platform::AudioClip& SoundManager::outcomeJingle(const std::string& isGameSuccess, int level) const {
    // Level 7 after a win gives win2 and level 8 gives win1; level 0, used when none is stored,
    // counts as even.
    const bool even = level % 2 == 0;
    if (isGameSuccess == SaveKeys::successTrue) {
        return even ? win1 : win2;
    }
    return even ? gameover1 : gameover2;
}

platform::SoundSource* SoundManager::source() const {
    return object().getComponent<platform::SoundSource>();
}

void SoundManager::play(const platform::AudioClip& clip) {
    platform::SoundSource* s = source();
    if (s != nullptr && !clip.empty()) {
        s->playOneShot(clip, 1.0f);
    }
}

void SoundManager::PlayShootSound() {
    play(shootSound);
}

void SoundManager::BotShootSound() {
    play(bulletBot);
}

void SoundManager::PlayDeadSound() {
    play(deadSound);
}

void SoundManager::PlayGetShootedSound() {
    play(getShootedSound);
}

void SoundManager::PlayGameBeginSound() {
    play(gameBeginSound);
}

void SoundManager::PlayCoutingSound() {
    play(countingSound);
}

void SoundManager::PlayMovingSound() {
    platform::SoundSource* s = source();
    // Whatever the shared source is playing holds this sound back, so calls repeated on every step
    // do not pile up copies of it.
    if (s != nullptr && !s->isPlaying()) {
        play(movingSound);
    }
}

void SoundManager::PlayMainHouseExploreSound() {
    play(mainHouseSound);
}

void SoundManager::PlayItiemShowSound() {
    play(itiemShowSound);
}

void SoundManager::PlayObjectShootedSound() {
    play(objectShootedSound);
}

void SoundManager::PlayGetItiemSound() {
    play(getItiemSound);
}

void SoundManager::PlayBaseAlarmSound() {
    play(baseAlarmSound);
}
