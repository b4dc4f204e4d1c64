#include "screens/PanelContinue.h"

#include "combat/BattleManager.h"
#include "combat/Player.h"
#include "save/SaveKeys.h"
#include "services/AdsManager.h"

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

// The battle is found at creation: a tap handled before the panel's first tick (taps come first in
// a frame) would otherwise answer no battle, and the battle would wait on its offer for good.
void PanelContinue::onCreate() {
    instance = platform::handleOf(this);
    BattleManager::find(gameManager, scene());
    player = platform::handleOf(scene().findObjectOfType<Player>());
}

void PanelContinue::onFirstTick() {
    instance = platform::handleOf(this);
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

// The video's wrapper pays the kind out through bonusWatchVideo or bonusWatchVideoHouse once it has
// run to its end; with none ready it shows this panel's notice, and the panel stays.
void PanelContinue::watch() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        showNotice();
        return;
    }
    ads->numberReward = cause == SaveKeys::diePlayer ? rewardPlayer : rewardHouse;
    ads->showRewardAdsVideo();
}

void PanelContinue::showNotice() {
    if (platform::Text* notice = txtNotify.get()) {
        notice->object().setActive(true);
    }
}

// The battle carries out the answer (time runs again; a refusal loses the battle, a grant gives the
// life back or rebuilds the base), so the campaign and the endless battle answer alike.
void PanelContinue::cancel() {
    close();
    if (BattleManager* manager = gameManager.get()) {
        manager->continueRefused();
    } else {
        engine().time().setTimeScale(1.0f);
    }
}

void PanelContinue::bonusWatchVideo() {
    grant();
}

void PanelContinue::bonusWatchVideoHouse() {
    grant();
}

void PanelContinue::grant() {
    close();
    if (BattleManager* manager = gameManager.get()) {
        manager->continueGranted();
    } else {
        engine().time().setTimeScale(1.0f);
    }
}

// The offer counts as closed at once, not only when its object goes at the end of the frame.
void PanelContinue::close() {
    if (instance.get() == this) {
        instance = {};
    }
    object().destroy();
}
