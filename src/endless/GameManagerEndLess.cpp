#include "endless/GameManagerEndLess.h"

#include "battle/BattleSupport.h"
#include "battle/Itiem.h"
#include "battle/LiveManager.h"
#include "battle/MainHouse.h"
#include "battle/MapGame.h"
#include "battle/MapManager.h"
#include "combat/Bot.h"
#include "combat/Player.h"
#include "combat/SoundManager.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <algorithm>
#include <array>

namespace {
// The first check of a battle with nothing to send comes this long after the start.
constexpr double emptyBattleCheck = 0.1;
// Enemies at once when the campaign's last level leaves the scene's cap at 0: the top tier, so
// such a player still meets an endless stream instead of a battle that never ends.
constexpr int fullCap = 20;
} // namespace

int GameManagerEndLess::arrivalCap(int levelPicked, int current) {
    if (levelPicked < 20) {
        return 10;
    }
    if (levelPicked < 40) {
        return 15;
    }
    if (levelPicked <= 85) {
        return 20;
    }
    return current > 0 ? current : fullCap;
}

void GameManagerEndLess::onFirstTick() {
    mapManager = platform::handleOf(scene().findObjectOfType<MapManager>());
    liveManager = platform::handleOf(scene().findObjectOfType<LiveManager>());
    findMap();
    botsKilled = 0;
    player = platform::handleOf(scene().findObjectOfType<Player>());
    mainHouse = platform::handleOf(scene().findObjectOfType<MainHouse>());
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    if (soundManager) {
        soundManager->PlayGameBeginSound();
    }
    if (Player* tank = player.get()) {
        if (const platform::Object* spawn = player_RespawnPoint.get()) {
            tank->reSpawnPoint = spawn->transform().position2();
        }
        tank->Respawn();
    }
    fillWaves();
    if (itiem) {
        platform::Object& made = scene().instantiate(
            itiem, {glm::vec3(Itiem::parkedAt, Itiem::parkedAt, 0.0f), transform().localRotation()});
        itiem_ = platform::handleOf(made.getComponent<Itiem>());
    }
    totalBotsInMap = numOfBot_1 + numOfBot_2 + numOfBot_3 + numOfBot_4;
    totalBots = totalBotsInMap;
    {
        platform::Prefs::Batch batch(engine().prefs());
        battle_support::writeHandOver(*this, {0, 0, 0, 0}, 0);
        SaveStore(engine().prefs()).setString(SaveKeys::battleMode, SaveKeys::battleEndless);
    }
    if (totalBots <= 0) {
        engine().log().warn("Endless: no enemy to send, the battle is won at once");
        invokeLater("checkGameOver", emptyBattleCheck, [this] { checkGameOver(); });
        return;
    }
    startSequence(GenBot(min, max));
}

void GameManagerEndLess::findMap() {
    map = platform::handleOf(scene().findObjectOfType<MapGame>());
    if (MapGame* m = map.get()) {
        player_RespawnPoint = m->playerSpawnPoint;
        StartPoint_1 = m->botSpwanPoint_1;
        StartPoint_2 = m->botSpwanPoint_2;
        StartPoint_3 = m->botSpwanPoint_3;
        StartPoint_4 = m->botSpwanPoint_4;
        StartPoint_5 = m->botSpwanPoint_5;
    }
}

// Only tanks that can arrive count: a type without a template in the scene is left out.
void GameManagerEndLess::fillWaves() {
    const std::array<int*, 4> counts = {&numOfBot_1, &numOfBot_2, &numOfBot_3, &numOfBot_4};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (*counts[i] < 0 || (*counts[i] > 0 && (i >= _listBot.size() || !_listBot[i]))) {
            engine().log().warn("Endless: enemy type " + std::to_string(i + 1) +
                                " has no template or a negative count, its tanks are left out");
            *counts[i] = 0;
        }
    }
    valueBot = {numOfBot_1, numOfBot_2, numOfBot_3, numOfBot_4};
    battle_support::dropEmptyTypes(valueBot, _listBot);
}

void GameManagerEndLess::randomStartPoint() {
    const std::array<const platform::Handle<platform::Object>*, 5> points = {
        &StartPoint_1, &StartPoint_2, &StartPoint_3, &StartPoint_4, &StartPoint_5};
    const int k = engine().random().range(1, 6);
    if (const platform::Object* at = points[static_cast<std::size_t>(k - 1)]->get()) {
        startPoint = at->transform().position2();
    }
}

// Each cycle starts exactly one successor, so one arrival sequence runs until every enemy has been
// sent; a cycle that finds the map full loses its arrival, not its successor. Scaled waits: it
// stands still while the game is paused.
platform::Sequence GameManagerEndLess::GenBot(float lo, float hi) {
    for (;;) {
        co_await platform::wait(engine().random().range(std::min(lo, hi), std::max(lo, hi)));
        if (valueBot.empty()) {
            co_return;
        }
        randomStartPoint();
        numberBotAll = arrivalCap(SaveStore(engine().prefs()).getInt(SaveKeys::levelPicked, 0), numberBotAll);
        if (number < numberBotAll) {
            sendOne();
        }
    }
}

void GameManagerEndLess::sendOne() {
    const int j = engine().random().range(0, static_cast<int>(valueBot.size()));
    const std::size_t at = static_cast<std::size_t>(j);
    if (valueBot[at] < 1) {
        return;
    }
    platform::Object& tank =
        scene().instantiate(_listBot[at], {glm::vec3(startPoint, 0.0f), transform().localRotation()});
    if (Bot* bot = tank.getComponent<Bot>()) {
        bot->Respawn();
    }
    ++number;
    ++numOfBotInMap;
    battle_support::takeOne(valueBot, _listBot, at);
}

void GameManagerEndLess::GenGameItiem() {
    if (itiem_) {
        itiem_->GenRandomPosAndType();
    }
    if (soundManager) {
        soundManager->PlayItiemShowSound();
    }
}

void GameManagerEndLess::TurnPlayerShieldOn() {
    if (player) {
        player->ShieldOn();
    }
}

void GameManagerEndLess::ClockAllBot() {
    for (Bot* bot : scene().findObjectsOfType<Bot>()) {
        bot->clockTimeCounter = 0.0f;
        bot->isClock = true;
    }
}

void GameManagerEndLess::BuildMainHouse() {
    if (mainHouse) {
        mainHouse->createRockWall();
    }
}

void GameManagerEndLess::UpgatePlayer() {
    if (player) {
        player->UpgadeTankLevel();
    }
}

void GameManagerEndLess::AddPlayerLive() {
    ++playerLive;
    ShowPlayerLive();
}

// However many there are, and each scores like a shot. A tank already on its way out is skipped:
// counted twice, it would let the battle be won with enemies left.
void GameManagerEndLess::DestroyAllBot() {
    for (const platform::Handle<Bot>& h : battle_support::enemiesInPlay(scene())) {
        if (Bot* bot = h.get()) {
            bot->Die();
        }
    }
}

void GameManagerEndLess::PauseGame() {
    time().setTimeScale(0.0f);
}

void GameManagerEndLess::UnPauseGame() {
    time().setTimeScale(1.0f);
}
