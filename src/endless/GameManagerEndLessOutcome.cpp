// The endless battle's kills, points, end checks and hand-over to the result screen: the campaign's
// rules on this manager's own fields, without coins, stars or the `over` flag.
#include "endless/GameManagerEndLess.h"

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
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

#include <limits>

namespace {
constexpr const char* resultScene = "GameOver";
// Without a coin purse the coin item pays what every other item pays.
constexpr int pointsForItem = 500;
} // namespace

platform::Object* GameManagerEndLess::controlPanel() const {
    return battle_support::screenLayer(scene(), popupParent);
}

void GameManagerEndLess::botKilled() {
    --totalBots;
    ++botsKilled;
    if (Numbot) {
        Numbot->setText(std::to_string(totalBots));
    }
}

void GameManagerEndLess::AddPoint(int pointPlus, glm::vec2 pos) {
    playerPoint += pointPlus;
    battle_support::showPopup(*this, controlPanel(), point, pos, std::to_string(pointPlus), false);
}

void GameManagerEndLess::AddCoin(int /*pointPlus: coins, which this battle has none of*/, glm::vec2 pos) {
    AddPoint(pointsForItem, pos);
}

void GameManagerEndLess::enemyKilled(int botType, int pointForKill, glm::vec2 at, KillCause cause) {
    numOfBotInMap -= 1;
    botKilled();
    number -= 1;
    int* const kills[] = {&numOfBot_1_killed, &numOfBot_2_killed, &numOfBot_3_killed, &numOfBot_4_killed};
    if (botType >= 1 && botType <= 4) {
        *kills[botType - 1] += 1;
    }
    if (cause == KillCause::Shot) {
        AddPoint(pointForKill, at);
    }
    checkGameOver();
}

bool GameManagerEndLess::playerDied() {
    playerLive -= 1;
    ShowPlayerLive();
    checkGameOver();
    return playerLive > 0;
}

void GameManagerEndLess::checkGameOver() {
    // Won or lost stays so: a late kill or death neither reopens nor repeats the outcome.
    if (isGameOver) {
        return;
    }
    if (totalBots <= 0) {
        MissionSuccess();
        numberWin = 1;
    }
    if (playerLive > 0 || numberWin != 0) {
        return;
    }
    // One offer at a time: lives lost while the base's offer is pending wait for its answer.
    if (offer_ == causeBase) {
        return;
    }
    SaveStore(engine().prefs()).setString(SaveKeys::modeDie, SaveKeys::diePlayer);
    if (numberGameOver == 0) {
        numberGameOver = 1;
        if (mainHouse) {
            mainHouse->isExplore = true;
        }
        openOffer(causeLives, 2.0f);
        return;
    }
    ++numberGameOver;
    MissionFail();
}

void GameManagerEndLess::baseDestroyed(int times) {
    if (isGameOver) {
        return;
    }
    if (times == 1 && offer_.empty()) {
        openOffer(causeBase, 1.0f);
        return;
    }
    MissionFail();
}

void GameManagerEndLess::openOffer(std::string_view cause, float wait) {
    offer_ = cause;
    startSequence(showPanel(wait));
}

void GameManagerEndLess::continueGranted() {
    if (isGameOver || offer_.empty()) {
        return;
    }
    const std::string_view cause = offer_;
    offer_ = {};
    UnPauseGame();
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
    checkGameOver();
}

void GameManagerEndLess::continueRefused() {
    if (isGameOver || offer_.empty()) {
        return;
    }
    const std::string_view cause = offer_;
    offer_ = {};
    UnPauseGame();
    if (cause == causeLives) {
        checkGameOver();
    }
    if (!isGameOver) {
        MissionFail();
    }
}

void GameManagerEndLess::ShowPlayerLive() {
    if (LiveManager* lives = liveManager.get()) {
        lives->SetLiveNum(playerLive);
        lives->Flip();
    }
}

platform::Sequence GameManagerEndLess::showPanel(float time) {
    co_await platform::wait(time);
    // An offer whose battle was decided during the wait never opens.
    if (!isGameOver && !offer_.empty()) {
        PauseGame();
        showPanelContinue();
    }
}

void GameManagerEndLess::showPanelContinue() {
    if (!panelContinue) {
        engine().log().warn("Continue offer (" + std::string(offer_) + "): no continue panel in this scene");
        return;
    }
    platform::Object& made = battle_support::openPanel(scene(), panelContinue, controlPanel());
    // The offer is told its cause rather than reading "ModeDie", which the other cause may have written.
    if (PanelContinue* offer = made.getComponentInChildren<PanelContinue>(true)) {
        offer->cause = std::string(offer_);
    }
}

// The unlock has no upper bound here, and there are no stars.
void GameManagerEndLess::MissionSuccess() {
    if (isGameOver) {
        return;
    }
    isMissionSuccess = true;
    SaveStore s(engine().prefs());
    s.setString(SaveKeys::isGameSuccess, SaveKeys::successTrue);
    const int unlocked = s.getInt(SaveKeys::levelUnlock, 0);
    const int level = s.getInt(SaveKeys::levelPicked, 0);
    if (level >= unlocked && unlocked < std::numeric_limits<int>::max()) {
        s.setInt(SaveKeys::levelUnlock, unlocked + 1);
    }
    GameOver();
}

void GameManagerEndLess::MissionFail() {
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

void GameManagerEndLess::GameOver() {
    isGameOver = true;
    offer_ = {};
    platform::Prefs::Batch batch(engine().prefs());
    battle_support::writeHandOver(
        *this, {numOfBot_1_killed, numOfBot_2_killed, numOfBot_3_killed, numOfBot_4_killed}, playerPoint);
    if (player) {
        SaveStore(engine().prefs()).setInt(SaveKeys::playerLevel, player->tankLevel);
    }
    startSequence(ChangeToGameOverScreen(2.0f));
}

platform::Sequence GameManagerEndLess::ChangeToGameOverScreen(float time) {
    co_await platform::wait(time);
    engine().loadScene(resultScene);
}
