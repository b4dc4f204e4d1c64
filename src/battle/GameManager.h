#pragma once

#include "combat/BattleManager.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Object;
class Text;
} // namespace platform

class Player;
class MapGame;
class SoundManager;
class Itiem;
class MainHouse;
class LiveManager;
class MapManager;

/// The campaign battle manager, one per level scene: reads the chosen level and difficulty, sends the
/// level's enemies in waves, owns the battle-wide actions of items and item buttons, scores kills and
/// decides the outcome. Built with the scene after the map, the player tank, the base and the sound
/// board, because its set-up (on creation) finds them and starts the battle.
class GameManager final : public BattleManager {
public:
    /// The live manager of the current level scene; empty once that scene is unloaded.
    static inline platform::Handle<GameManager> instance;

    platform::Handle<Player> player;
    platform::Handle<MapGame> map;
    platform::Handle<SoundManager> soundManager;
    /// Read-out of the enemies not yet destroyed (scene).
    platform::Handle<platform::Text> Numbot;
    /// Score pop-up and coin pop-up templates (scene): a text label under the control panel.
    platform::Template point;
    platform::Template txtCoin;
    /// Enemies still to send per remaining type, parallel to `_listBot`.
    std::vector<int> valueBot{0, 0, 0, 0};
    /// Enemy templates of types 1..4 in this order (scene).
    std::vector<platform::Template> _listBot;
    platform::Handle<platform::Object> player_RespawnPoint;
    platform::Handle<platform::Object> StartPoint_1;
    platform::Handle<platform::Object> StartPoint_2;
    platform::Handle<platform::Object> StartPoint_3;
    platform::Handle<platform::Object> StartPoint_4;
    platform::Handle<platform::Object> StartPoint_5;
    /// World position of the spawn point chosen last.
    glm::vec2 startPoint{0.0f};
    /// Enemies of types 1..4 in this battle (scene values stay when the difficulty is unknown).
    int numOfBot_1 = 0;
    int numOfBot_2 = 0;
    int numOfBot_3 = 0;
    int numOfBot_4 = 0;
    int numOfBotInMap = 0;
    int playerLive = 3;
    /// The power-up item template (scene) and the one live item made from it.
    platform::Template itiem;
    platform::Handle<Itiem> itiem_;
    platform::Handle<MainHouse> mainHouse;
    platform::Handle<LiveManager> liveManager;
    int totalBotsInMap = 0;
    int botsKilled = 0;
    bool isGameOver = false;
    bool isMissionSuccess = false;
    /// Game-over label template (scene).
    platform::Template gameOverLable;
    int playerPoint = 0;
    /// A defeat is being handled; item buttons are refused meanwhile.
    bool over = false;
    int numOfBot_1_killed = 0;
    int numOfBot_2_killed = 0;
    int numOfBot_3_killed = 0;
    int numOfBot_4_killed = 0;
    /// Enemies not yet destroyed; the battle is won when it reaches 0.
    int totalBots = 0;
    /// Enemies alive on the map, and the most allowed at once.
    int number = 0;
    int numberBotAll = 0;
    int coin = 0;
    /// Continue offer panel template (scene); empty until the panels exist.
    platform::Template panelContinue;
    int rateStar = 0;
    int modeGame = 0;
    int numberGameOver = 0;
    int numberWin = 0;
    /// Where pop-ups and panels go: the control panel, handed over by the battle's builder. Without
    /// one they go under the screen canvas.
    platform::Handle<platform::Object> popupParent;

    /// The level-count readers: `level` is the table index (level number - 1), `i` the type 0..3.
    static int getTargetEasy(int level, int i);
    static int getTargetNormal(int level, int i);
    static int getTargetHard(int level, int i);

    /// One spawn attempt of the repeating call.
    void GenBot();
    void randomStartPoint();
    /// Places the battle's item with a random kind and plays the item sound.
    void GenGameItiem() override;
    /// The same with the level-dependent kind of the level-2 guide.
    void GenGameItiemLevel2();

    void TurnPlayerShieldOn() override;
    void ClockAllBot() override;
    void BuildMainHouse() override;
    void UpgatePlayer() override;
    void AddPlayerLive() override;
    /// Destroys up to ten enemy tanks, scoring no points for them.
    void DestroyAllBot() override;

    void PauseGame() override;
    void UnPauseGame() override;

    /// Called by an enemy tank when it is destroyed, before its kill counter and points.
    void botKilled();
    /// `pos` is in world units; the pop-up appears where the camera sees it.
    void AddPoint(int pointPlus, glm::vec2 pos) override;
    void AddCoin(int pointPlus, glm::vec2 pos) override;
    /// Decides win or defeat; called after every kill, player death and continue refusal.
    void checkGameOver();
    void ShowPlayerLive();
    void MissionFail();
    /// Waits `time` scaled seconds, pauses and opens the pending continue offer, unless the battle
    /// was decided meanwhile.
    platform::Sequence showPanel(float time);
    bool isGameOverStatus() const override { return isGameOver; }

    void MissionSuccess();
    void GameOver();
    void showPanelContinue();
    platform::Sequence ChangeToGameOverScreen(float time);

    /// The object that pop-ups and panels are placed under: the control panel of the battle screen.
    platform::Object* controlPanel() const;

    void enemyKilled(int botType, int pointForKill, glm::vec2 at, KillCause cause) override;
    bool playerDied() override;
    void baseDestroyed(int times) override;
    bool refusesItems() const override { return over; }
    std::string_view offerCause() const override { return offer_; }
    void continueGranted() override;
    void continueRefused() override;

protected:
    void onCreate() override;

private:
    void readKeys(int level);
    void readCounts(int level);
    void dropUnsendable(int level);
    void endEmptyBattle(int level);
    void findMap();
    void placePlayer();
    void fillWaves();
    void startSpawnRhythm(int level);
    void writeHandOver();
    void logLevelStart(int level);
    void loadResultScreen();
    void openOffer(std::string_view cause, float wait);

    /// The cause of the continue offer pending or open; empty while none is. One at a time.
    std::string_view offer_;
};
