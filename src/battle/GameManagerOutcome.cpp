// The second half of the battle manager: kills, points and coins, the end checks, and the hand-over
// to the result screen.
#include "battle/GameManager.h"

#include "battle/BattleSupport.h"
#include "battle/LiveManager.h"
#include "battle/MainHouse.h"
#include "combat/Player.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/PanelContinue.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

#include <array>

namespace {
constexpr const char* resultScene = "GameOver";
constexpr int coinPerPickUp = 5;
constexpr int lastUnlockableFrom = 94; // the campaign unlock never passes 95
} // namespace

void GameManager::botKilled() {
    --totalBots;
    ++botsKilled;
    if (Numbot) {
        Numbot->setText(std::to_string(totalBots));
    }
}

void GameManager::AddPoint(int pointPlus, glm::vec2 pos) {
    playerPoint += pointPlus;
    battle_support::showPopup(*this, controlPanel(), point, pos, std::to_string(pointPlus), false);
}

void GameManager::AddCoin(int pointPlus, glm::vec2 pos) {
    battle_support::showPopup(*this, controlPanel(), txtCoin, pos, "+" + std::to_string(pointPlus), true);
    // Saved at once, so a coin taken survives a lost battle.
    coin += coinPerPickUp;
    SaveStore(engine().prefs()).setInt(SaveKeys::coinUpgade, coin);
}

platform::Object* GameManager::controlPanel() const {
    return battle_support::screenLayer(scene(), popupParent);
}

void GameManager::enemyKilled(int botType, int pointForKill, glm::vec2 at, KillCause cause) {
    numOfBotInMap -= 1;
    botKilled();
    number -= 1;
    switch (botType) {
    case 1:
        numOfBot_1_killed += 1;
        break;
    case 2:
        numOfBot_2_killed += 1;
        break;
    case 3:
        numOfBot_3_killed += 1;
        break;
    case 4:
        numOfBot_4_killed += 1;
        break;
    default:
        break;
    }
    if (cause == KillCause::Shot) {
        AddPoint(pointForKill, at);
    } else {
        // The grenade's kills score nothing: their pop-ups say so where each tank blew up.
        battle_support::showPopup(*this, controlPanel(), point, at, "0", false);
    }
    checkGameOver();
}

bool GameManager::playerDied() {
    playerLive -= 1;
    ShowPlayerLive();
    checkGameOver();
    return playerLive > 0;
}

void GameManager::checkGameOver() {
    // A battle won or lost stays so: a late kill or death changes nothing and opens nothing.
    if (isGameOver) {
        return;
    }
    if (totalBots <= 0) {
        MissionSuccess();
        numberWin = 1;
    }
    // A win found in the same check takes precedence over a defeat.
    if (playerLive > 0 || numberWin != 0) {
        return;
    }
    // One offer at a time: lives lost while the base's offer is pending are looked at again once
    // that offer is answered.
    if (offer_ == causeBase) {
        return;
    }
    over = true;
    SaveStore(engine().prefs()).setString(SaveKeys::modeDie, SaveKeys::diePlayer);
    if (numberGameOver == 0) {
        numberGameOver = 1;
        // The base cannot fall while the offer is pending.
        if (mainHouse) {
            mainHouse->isExplore = true;
        }
        openOffer(causeLives, 2.0f);
        return;
    }
    ++numberGameOver;
    MissionFail();
}

void GameManager::baseDestroyed(int times) {
    if (isGameOver) {
        return;
    }
    over = true;
    if (times == 1 && offer_.empty()) {
        openOffer(causeBase, 1.0f);
        return;
    }
    MissionFail();
}

void GameManager::openOffer(std::string_view cause, float wait) {
    offer_ = cause;
    startSequence(showPanel(wait));
}

void GameManager::continueGranted() {
    if (isGameOver || offer_.empty()) {
        return;
    }
    const std::string_view cause = offer_;
    offer_ = {};
    UnPauseGame();
    over = false;
    if (mainHouse) {
        mainHouse->isExplore = false;
    }
    if (cause == causeLives) {
        AddPlayerLive();
        if (player) {
            player->reset();
            player->Respawn();
        }
    } else if (mainHouse) {
        mainHouse->bonusWatchVideo();
    }
    // Lives that ran out while the base's offer was open get their own offer now.
    checkGameOver();
}

void GameManager::continueRefused() {
    if (isGameOver || offer_.empty()) {
        return;
    }
    const std::string_view cause = offer_;
    offer_ = {};
    UnPauseGame();
    if (cause == causeLives) {
        checkGameOver();
    }
    // A refused offer always ends the battle, whatever changed while it was open.
    if (!isGameOver) {
        MissionFail();
    }
}

void GameManager::ShowPlayerLive() {
    if (LiveManager* lives = liveManager.get()) {
        lives->SetLiveNum(playerLive);
        lives->Flip();
    }
}

platform::Sequence GameManager::showPanel(float time) {
    // The manager is looked up again after the wait: the scene may have gone meanwhile.
    const platform::Handle<GameManager> self = platform::handleOf(this);
    co_await platform::wait(time);
    GameManager* manager = self.get();
    // An offer whose battle was decided during the wait never opens.
    if (manager != nullptr && !manager->isGameOver && !manager->offer_.empty()) {
        manager->PauseGame();
        manager->showPanelContinue();
    }
}

void GameManager::showPanelContinue() {
    if (!panelContinue) {
        // A scene built without the offer: say so; the battle stays stopped where it is.
        engine().log().warn("Continue offer (" + std::string(offer_) + "): no continue panel in this scene");
        return;
    }
    platform::Object& made =
        scene().instantiate(panelContinue, {glm::vec3(0.0f), glm::vec3(0.0f), controlPanel()});
    made.transform().setLocalPosition(glm::vec3(0.0f));
    made.transform().setLocalScale(glm::vec3(1.0f));
    if (PanelContinue* offer = made.getComponentInChildren<PanelContinue>(true)) {
        offer->cause = std::string(offer_);
    }
}

void GameManager::MissionSuccess() {
    if (isGameOver) {
        return;
    }
    isMissionSuccess = true;
    SaveStore s(engine().prefs());
    s.setString(SaveKeys::isGameSuccess, SaveKeys::successTrue);
    const int unlocked = s.getInt(SaveKeys::levelUnlock, 0);
    const int level = s.getInt(SaveKeys::levelPicked, 0);
    if (unlocked <= lastUnlockableFrom && level >= unlocked) {
        s.setInt(SaveKeys::levelUnlock, unlocked + 1);
    }
    // A level's stars are the highest difficulty ever won there.
    if (modeGame >= 1 && modeGame <= 3 && rateStar < modeGame) {
        rateStar = modeGame;
        s.setInt(SaveKeys::rateStar(level), rateStar);
    }
    GameOver();
}

void GameManager::MissionFail() {
    // "FALSE" never goes over a win whose unlock and stars are already stored.
    if (isGameOver) {
        return;
    }
    isMissionSuccess = false;
    SaveStore(engine().prefs()).setString(SaveKeys::isGameSuccess, SaveKeys::successFalse);
    if (gameOverLable) {
        battle_support::openPanel(scene(), gameOverLable, controlPanel());
    }
    GameOver();
}

void GameManager::GameOver() {
    isGameOver = true;
    offer_ = {};
    writeHandOver();
    if (player) {
        SaveStore(engine().prefs()).setInt(SaveKeys::playerLevel, player->tankLevel);
    }
    startSequence(ChangeToGameOverScreen(2.0f));
}

platform::Sequence GameManager::ChangeToGameOverScreen(float time) {
    co_await platform::wait(time);
    loadResultScreen();
}

void GameManager::loadResultScreen() {
    engine().loadScene(resultScene);
}
