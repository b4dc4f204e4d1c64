#include "battle/GameManager.h"

#include "battle/BattleSupport.h"
#include "battle/Itiem.h"
#include "battle/LevelTable.h"
#include "battle/LevelTargets.h"
#include "battle/LiveManager.h"
#include "battle/MainHouse.h"
#include "battle/MapGame.h"
#include "battle/MapManager.h"
#include "combat/Bot.h"
#include "combat/Player.h"
#include "combat/SoundManager.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "services/FBManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr std::size_t destroyAllLimit = 10;
// The first enemy comes this long after the start (and the first check of a battle with none).
constexpr double firstSpawnDelay = 0.1;

// Upper bound of the spawn period by level; none from level 96 on. The period band changes at 15
// while the limit band below changes at 30.
std::optional<float> spawnPeriodBound(int level) {
    if (level <= 14) {
        return 2.0f;
    }
    if (level <= 29) {
        return 3.0f;
    }
    if (level <= 49) {
        return 2.0f;
    }
    if (level <= 95) {
        return 1.0f;
    }
    return std::nullopt;
}

// Enemies allowed on the map at once; nothing changes from level 96 on.
std::optional<int> waveLimit(int level) {
    if (level < 30) {
        return 10;
    }
    if (level < 50) {
        return 15;
    }
    if (level < 96) {
        return 20;
    }
    return std::nullopt;
}

SaveStore store(platform::Engine& engine) {
    return SaveStore(engine.prefs());
}

} // namespace

int GameManager::getTargetEasy(int level, int i) {
    return LevelTargets::getTargetEasy(level, i);
}

int GameManager::getTargetNormal(int level, int i) {
    return LevelTargets::getTargetNormal(level, i);
}

int GameManager::getTargetHard(int level, int i) {
    return LevelTargets::getTargetHard(level, i);
}

void GameManager::onCreate() {
    if (!instance) {
        instance = platform::handleOf(this);
    }
    const int level = store(engine()).getInt(SaveKeys::levelPicked, 0);
    readKeys(level);
    readCounts(level);
    dropUnsendable(level);
    // The level-number read-out shows itself from the store; only the lives read-out is kept.
    scene().findObjectOfType<MapManager>();
    liveManager = platform::handleOf(scene().findObjectOfType<LiveManager>());
    logLevelStart(level);
    findMap();
    totalBotsInMap = numOfBot_1 + numOfBot_2 + numOfBot_3 + numOfBot_4;
    if (Numbot) {
        Numbot->setText(std::to_string(totalBotsInMap));
    }
    botsKilled = 0;
    player = platform::handleOf(scene().findObjectOfType<Player>());
    mainHouse = platform::handleOf(scene().findObjectOfType<MainHouse>());
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    if (soundManager) {
        soundManager->PlayGameBeginSound();
    }
    placePlayer();
    fillWaves();
    startSpawnRhythm(level);
    if (itiem) {
        platform::Object& made = scene().instantiate(
            itiem, {glm::vec3(Itiem::parkedAt, Itiem::parkedAt, 0.0f), transform().localRotation()});
        itiem_ = platform::handleOf(made.getComponent<Itiem>());
    }
    totalBots = numOfBot_1 + numOfBot_2 + numOfBot_3 + numOfBot_4;
    writeHandOver();
    if (totalBots <= 0) {
        endEmptyBattle(level);
    }
}

// Only tanks that can arrive count: a type whose template the scene lacks would stay in the total
// for good and the battle could never be won.
void GameManager::dropUnsendable(int level) {
    const std::array<int*, 4> counts = {&numOfBot_1, &numOfBot_2, &numOfBot_3, &numOfBot_4};
    if (!spawnPeriodBound(level)) {
        for (int* count : counts) {
            *count = 0; // no spawn rhythm runs beyond the last level, so none of them could come
        }
        return;
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (*counts[i] > 0 && (i >= _listBot.size() || !_listBot[i])) {
            engine().log().warn("Level " + std::to_string(level) + ": no template for enemy type " +
                                std::to_string(i + 1) + ", its " + std::to_string(*counts[i]) +
                                " tanks are left out");
            *counts[i] = 0;
        }
    }
}

// A battle with nothing to send would wait for ever: it is won at its first check, a moment after
// the start, with one line saying why.
void GameManager::endEmptyBattle(int level) {
    std::string why;
    if (modeGame < 1 || modeGame > 3) {
        why = "difficulty " + std::to_string(modeGame) + " is unknown";
    } else if (level < 1 || level > LevelTable::levelCount) {
        why = "there is no such level";
    } else {
        static constexpr std::array<const char*, 3> names = {"Easy", "Normal", "Hard"};
        why = std::string("its level data has no enemy at ") + names[static_cast<std::size_t>(modeGame - 1)];
    }
    engine().log().warn("Level " + std::to_string(level) + ": no enemy to send (" + why +
                        "), the battle is won at once");
    invokeLater("checkGameOver", firstSpawnDelay, [this] { checkGameOver(); });
}

void GameManager::readKeys(int level) {
    SaveStore s = store(engine());
    coin = s.getInt(SaveKeys::coinUpgade, SaveKeys::coinUpgadeDefault);
    modeGame = s.getInt(SaveKeys::modeGame, 0);
    rateStar = s.getInt(SaveKeys::rateStar(level), 0);
}

void GameManager::readCounts(int level) {
    int (*reader)(int, int) = nullptr;
    switch (modeGame) {
    case 1:
        reader = &GameManager::getTargetEasy;
        break;
    case 2:
        reader = &GameManager::getTargetNormal;
        break;
    case 3:
        reader = &GameManager::getTargetHard;
        break;
    default:
        return; // an unknown difficulty keeps the scene's counts
    }
    // Levels below 1 have no entry; taking 1 from the lowest number there is would overflow.
    const int index = level >= 1 ? level - 1 : -1;
    numOfBot_1 = reader(index, 0);
    numOfBot_2 = reader(index, 1);
    numOfBot_3 = reader(index, 2);
    numOfBot_4 = reader(index, 3);
}

void GameManager::findMap() {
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

void GameManager::placePlayer() {
    Player* tank = player.get();
    if (tank == nullptr) {
        return;
    }
    if (const platform::Object* spawn = player_RespawnPoint.get()) {
        const glm::vec2 at = spawn->transform().position2();
        tank->reSpawnPoint = at;
        tank->transform().setPosition2(at);
    }
    tank->Respawn();
}

void GameManager::fillWaves() {
    valueBot = {numOfBot_1, numOfBot_2, numOfBot_3, numOfBot_4};
    battle_support::dropEmptyTypes(valueBot, _listBot);
}

void GameManager::startSpawnRhythm(int level) {
    const std::optional<float> bound = spawnPeriodBound(level);
    if (!bound) {
        return;
    }
    // One period for the whole battle.
    const float period = engine().random().range(0.1f, *bound);
    repeat("GenBot", firstSpawnDelay, period, [this] { GenBot(); });
}

void GameManager::writeHandOver() {
    // One sync for the lot, and after a kill the store holds all of it or none.
    platform::Prefs::Batch batch(engine().prefs());
    battle_support::writeHandOver(
        *this, {numOfBot_1_killed, numOfBot_2_killed, numOfBot_3_killed, numOfBot_4_killed}, playerPoint);
    // The result screen follows a campaign level.
    store(engine()).setString(SaveKeys::battleMode, "");
}

void GameManager::logLevelStart(int level) {
    if (FBManager::instance) {
        FBManager::instance->logEventLevel(level);
    }
}

void GameManager::randomStartPoint() {
    const std::array<const platform::Handle<platform::Object>*, 5> points = {
        &StartPoint_1, &StartPoint_2, &StartPoint_3, &StartPoint_4, &StartPoint_5};
    const int k = engine().random().range(1, 6);
    if (const platform::Object* at = points[static_cast<std::size_t>(k - 1)]->get()) {
        startPoint = at->transform().position2();
    }
}

void GameManager::GenBot() {
    if (valueBot.empty()) {
        return;
    }
    randomStartPoint();
    if (const std::optional<int> limit = waveLimit(store(engine()).getInt(SaveKeys::levelPicked, 0))) {
        numberBotAll = *limit;
    }
    if (number >= numberBotAll) {
        return; // the map is full: this attempt is lost, not delayed
    }
    const int j = engine().random().range(0, static_cast<int>(valueBot.size()));
    const std::size_t at = static_cast<std::size_t>(j);
    if (valueBot[at] < 1) {
        return;
    }
    // A type without a template in the scene sends nothing, and counts nothing on the map.
    if (at < _listBot.size() && _listBot[at]) {
        platform::Object& tank =
            scene().instantiate(_listBot[at], {glm::vec3(startPoint, 0.0f), transform().localRotation()});
        if (Bot* bot = tank.getComponent<Bot>()) {
            bot->Respawn();
        }
        ++number;
        ++numOfBotInMap;
    }
    battle_support::takeOne(valueBot, _listBot, at);
}

void GameManager::GenGameItiem() {
    if (itiem_) {
        itiem_->GenRandomPosAndType();
    }
    if (soundManager) {
        soundManager->PlayItiemShowSound();
    }
}

void GameManager::GenGameItiemLevel2() {
    if (itiem_) {
        itiem_->GenRandomPosAndTypeLevel2();
    }
    if (soundManager) {
        soundManager->PlayItiemShowSound();
    }
}

void GameManager::TurnPlayerShieldOn() {
    if (player) {
        player->ShieldOn();
    }
}

void GameManager::ClockAllBot() {
    for (Bot* bot : scene().findObjectsOfType<Bot>()) {
        // A tank already frozen starts its 7 seconds again.
        bot->clockTimeCounter = 0.0f;
        bot->isClock = true;
    }
}

void GameManager::BuildMainHouse() {
    if (mainHouse) {
        mainHouse->createRockWall();
    }
}

void GameManager::UpgatePlayer() {
    if (player) {
        player->UpgadeTankLevel();
    }
}

void GameManager::AddPlayerLive() {
    ++playerLive;
    ShowPlayerLive();
}

void GameManager::DestroyAllBot() {
    // A tank already on its way out is not alive: it must not be counted twice.
    std::vector<platform::Handle<Bot>> taken = battle_support::enemiesInPlay(scene());
    if (taken.size() > destroyAllLimit) {
        taken.resize(destroyAllLimit);
    }
    for (const platform::Handle<Bot>& h : taken) {
        if (Bot* bot = h.get()) {
            bot->isDead = true;
            bot->Die();
        }
    }
}

void GameManager::PauseGame() {
    time().setTimeScale(0.0f);
}

void GameManager::UnPauseGame() {
    time().setTimeScale(1.0f);
}
