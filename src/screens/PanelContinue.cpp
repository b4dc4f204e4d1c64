#include "screens/PanelContinue.h"

#include "battle/GameManager.h"
#include "battle/MainHouse.h"
#include "combat/Player.h"
#include "save/SaveKeys.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* offerMessage = "Watch the video to continue playing";
// The rewarded-video kinds that pay a continue.
constexpr int rewardPlayer = 2;
constexpr int rewardHouse = 3;

} // namespace

void PanelContinue::onCreate() {
    instance = platform::handleOf(this);
}

void PanelContinue::onFirstTick() {
    instance = platform::handleOf(this);
    gameManager = platform::handleOf(scene().findObjectOfType<GameManager>());
    player = platform::handleOf(scene().findObjectOfType<Player>());
    if ((cause == SaveKeys::diePlayer || cause == SaveKeys::dieHouse) && txtContent) {
        txtContent->setText(offerMessage);
    }
}

void PanelContinue::onDestroy() {
    if (instance.get() == this) {
        instance = {};
    }
}

void PanelContinue::btnAll(platform::Object& job) {
    press(job.name());
}

void PanelContinue::press(std::string_view name) {
    if (cause != SaveKeys::diePlayer && cause != SaveKeys::dieHouse) {
        return;
    }
    if (name == "Watch") {
        watch();
    } else if (name == "Cancel") {
        cancel();
    }
}

// The rewarded video comes with the advertising service. Until the game has one no video is ever
// ready: the panel says so, stays, and grants nothing.
void PanelContinue::watch() {
    const int kind = cause == SaveKeys::diePlayer ? rewardPlayer : rewardHouse;
    engine().log().info("Rewarded video (kind " + std::to_string(kind) +
                        "): no advertising service in this build, none is ready");
    showNotice();
}

void PanelContinue::showNotice() {
    if (platform::Text* notice = txtNotify.get()) {
        notice->object().setActive(true);
    }
}

void PanelContinue::cancel() {
    const bool lives = cause == SaveKeys::diePlayer;
    close();
    GameManager* manager = gameManager.get();
    if (manager == nullptr) {
        engine().time().setTimeScale(1.0f);
        return;
    }
    manager->UnPauseGame();
    if (lives) {
        // The lives' offer is spent, so the check now ends the battle in defeat.
        manager->checkGameOver();
    } else {
        manager->MissionFail();
    }
}

void PanelContinue::bonusWatchVideo() {
    clearDefeat();
    if (GameManager* manager = gameManager.get()) {
        manager->AddPlayerLive();
    }
    if (Player* tank = player.get()) {
        tank->reset();
        tank->Respawn();
    }
    close();
}

void PanelContinue::bonusWatchVideoHouse() {
    clearDefeat();
    if (MainHouse* base = MainHouse::instance.get()) {
        base->bonusWatchVideo();
    }
    close();
}

void PanelContinue::clearDefeat() {
    GameManager* manager = gameManager.get();
    if (manager) {
        manager->UnPauseGame();
        manager->over = false;
    } else {
        engine().time().setTimeScale(1.0f);
    }
    if (MainHouse* base = MainHouse::instance.get()) {
        base->isExplore = false;
    }
}

// The offer counts as closed at once, not only when its object goes at the end of the frame.
void PanelContinue::close() {
    if (instance.get() == this) {
        instance = {};
    }
    object().destroy();
}
