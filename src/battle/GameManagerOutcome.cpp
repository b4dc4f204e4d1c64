// The second half of the battle manager: kills, points and coins, the end checks, and the hand-over
// to the result screen.
#include "battle/GameManager.h"

#include "battle/LiveManager.h"
#include "battle/MainHouse.h"
#include "combat/Player.h"
#include "controls/Controller.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/PanelContinue.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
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
    showPopup(point, pos, std::to_string(pointPlus), false);
}

void GameManager::AddCoin(int pointPlus, glm::vec2 pos) {
    showPopup(txtCoin, pos, "+" + std::to_string(pointPlus), true);
    // Saved at once, so a coin taken survives a lost battle.
    coin += coinPerPickUp;
    SaveStore(engine().prefs()).setInt(SaveKeys::coinUpgade, coin);
}

platform::Object* GameManager::controlPanel() const {
    if (Controller* controls = Controller::instance.get()) {
        return &controls->object();
    }
    // A battle without controls still has its screen layer: the canvas of the read-outs.
    if (platform::Canvas* canvas = scene().findObjectOfType<platform::Canvas>()) {
        return &canvas->object();
    }
    return nullptr;
}

void GameManager::showPopup(const platform::Template& popup, const glm::vec2& pos, std::string text,
                            bool unitScale) {
    if (!popup) {
        return;
    }
    platform::Object& made = scene().instantiate(popup, {glm::vec3(pos, 0.0f), transform().localRotation()});
    if (platform::Object* panel = controlPanel()) {
        made.setParent(panel, true);
    }
    if (platform::Camera* camera = platform::Camera::main(scene())) {
        const glm::vec2 screen = camera->worldToScreen(glm::vec3(pos, 0.0f));
        made.transform().setPosition(glm::vec3(screen, 0.0f));
    }
    if (unitScale) {
        made.transform().setLocalScale(glm::vec3(1.0f));
    }
    if (platform::Text* label = made.getComponentInChildren<platform::Text>(true)) {
        label->setText(std::move(text));
    }
}

void GameManager::checkGameOver() {
    if (totalBots <= 0) {
        MissionSuccess();
        numberWin = 1;
    }
    // A win found in the same check takes precedence over a defeat.
    if (playerLive > 0 || numberWin != 0) {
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
        startSequence(showPanel(2.0f, std::string(SaveKeys::diePlayer)));
        return;
    }
    ++numberGameOver;
    MissionFail();
}

void GameManager::ShowPlayerLive() {
    if (LiveManager* lives = liveManager.get()) {
        lives->SetLiveNum(playerLive);
        lives->Flip();
    }
}

platform::Sequence GameManager::showPanel(float time, std::string cause) {
    // The manager is looked up again after the wait: the scene may have gone meanwhile.
    const platform::Handle<GameManager> self = platform::handleOf(this);
    co_await platform::wait(time);
    if (GameManager* manager = self.get()) {
        manager->PauseGame();
        manager->showPanelContinue(cause);
    }
}

void GameManager::showPanelContinue(const std::string& cause) {
    if (!panelContinue) {
        // A scene built without the offer: say so; the battle stays stopped where it is.
        engine().log().warn("Continue offer (" + cause + "): no continue panel in this scene");
        return;
    }
    platform::Object& made =
        scene().instantiate(panelContinue, {glm::vec3(0.0f), glm::vec3(0.0f), controlPanel()});
    made.transform().setLocalPosition(glm::vec3(0.0f));
    made.transform().setLocalScale(glm::vec3(1.0f));
    if (PanelContinue* offer = made.getComponentInChildren<PanelContinue>(true)) {
        offer->cause = cause;
    }
}

void GameManager::MissionSuccess() {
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
    isMissionSuccess = false;
    SaveStore(engine().prefs()).setString(SaveKeys::isGameSuccess, SaveKeys::successFalse);
    if (gameOverLable) {
        platform::Object& label =
            scene().instantiate(gameOverLable, {glm::vec3(0.0f), glm::vec3(0.0f), controlPanel()});
        label.transform().setLocalPosition(glm::vec3(0.0f));
        label.transform().setLocalScale(glm::vec3(1.0f));
    }
    GameOver();
}

void GameManager::GameOver() {
    isGameOver = true;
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
