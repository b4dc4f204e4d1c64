#include "screens/PanelPause.h"

#include "combat/BattleManager.h"
#include "combat/SoundManager.h"
#include "controls/Controller.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/ButtonPicture.h"
#include "screens/PanelContinue.h"
#include "screens/SceneNames.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SoundSource.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

void PanelPause::onFirstTick() {
    BattleManager::find(gameManager, scene());
    sound = platform::handleOf(scene().findObjectOfType<SoundManager>());
    const SaveStore store(engine().prefs());
    numberMusic = store.getInt(SaveKeys::numberMusic, 0);
    numberSound = store.getInt(SaveKeys::numberSound, 0);
    showSwitch(btnSound, spriteSound, numberSound);
    showSwitch(btnMusic, spiteMusic, numberMusic);
}

void PanelPause::btnAll(platform::Object& job) {
    press(job.name());
}

void PanelPause::press(std::string_view name) {
    if (leaving_) {
        return;
    }
    if (name == "Continue") {
        resume();
    } else if (name == "Replay") {
        const SaveStore store(engine().prefs());
        leaveTo(screens::replayScene(store.getString(SaveKeys::battleMode),
                                     store.getInt(SaveKeys::levelPicked, 0)));
    } else if (name == "Home") {
        leaveTo(screens::levelPickScene);
    } else if (name == "Sound") {
        toggleSound();
    } else if (name == "Music") {
        toggleMusic();
    }
}

// A continue offer that opened behind the panel keeps the battle stopped: only the offer itself may
// resume it.
void PanelPause::resume() {
    if (!PanelContinue::isOpen()) {
        if (BattleManager* manager = gameManager.get()) {
            manager->UnPauseGame();
        } else {
            engine().time().setTimeScale(1.0f);
        }
    }
    object().destroy();
}

void PanelPause::leaveTo(std::string next) {
    leaving_ = true;
    engine().time().setTimeScale(1.0f);
    if (Controller* controls = Controller::instance.get()) {
        controls->showPanelLoading();
    }
    startSequence(loadAfterLoading(std::move(next)));
}

// Unscaled: a continue offer that falls due behind the loading panel stops time again, and the
// load must not wait for it. That offer goes with the battle left, so time runs again for the next
// scene: a level pick or a battle started at time scale 0 would stand still for good.
platform::Sequence PanelPause::loadAfterLoading(std::string next) {
    co_await platform::waitUnscaled(screens::loadDelaySeconds);
    engine().time().setTimeScale(1.0f);
    engine().loadScene(std::move(next));
}

void PanelPause::toggleSound() {
    numberSound = numberSound == 0 ? 1 : 0;
    SaveStore(engine().prefs()).setInt(SaveKeys::numberSound, numberSound);
    showSwitch(btnSound, spriteSound, numberSound);
    if (SoundManager* board = sound.get()) {
        board->numberSound = numberSound;
        if (platform::SoundSource* source = board->source()) {
            source->setMute(numberSound == 1);
        }
    }
}

void PanelPause::toggleMusic() {
    numberMusic = numberMusic == 0 ? 1 : 0;
    SaveStore(engine().prefs()).setInt(SaveKeys::numberMusic, numberMusic);
    showSwitch(btnMusic, spiteMusic, numberMusic);
}

void PanelPause::showSwitch(const platform::Handle<platform::Button>& button,
                            const std::array<std::string, 2>& sprites, int value) {
    platform::Button* target = button.get();
    platform::UiImage* image = target ? screens::buttonPicture(target->object()) : nullptr;
    if (image && (value == 0 || value == 1)) {
        image->setSprite(sprites[static_cast<std::size_t>(value)]);
    }
}
