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

/// The battle manager of the endless battle: its enemy counts are scene values, its enemies arrive
/// one by one after random waits until every one has been sent, and it scores, ends and hands over
/// to the result screen as a campaign battle does. No coins, no difficulty, no stars. Set up at
/// its first tick; the scene starts its arrivals with `GenBot(min, max)` once.
class GameManagerEndLess final : public BattleManager {
public:
    platform::Handle<Player> player;
    platform::Handle<MapGame> map;
    platform::Handle<SoundManager> soundManager;
    platform::Handle<MapManager> mapManager;
    /// Read-out of the enemies not yet destroyed (scene).
    platform::Handle<platform::Text> Numbot;
    /// Score pop-up template (scene).
    platform::Template point;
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
    glm::vec2 startPoint{0.0f};
    /// Enemies of types 1..4 in this battle (scene values).
    int numOfBot_1 = 0;
    int numOfBot_2 = 0;
    int numOfBot_3 = 0;
    int numOfBot_4 = 0;
    int numOfBotInMap = 0;
    int playerLive = 3;
    platform::Template itiem;
    platform::Handle<Itiem> itiem_;
    platform::Handle<MainHouse> mainHouse;
    platform::Handle<LiveManager> liveManager;
    int totalBotsInMap = 0;
    int botsKilled = 0;
    bool isGameOver = false;
    bool isMissionSuccess = false;
    platform::Template gameOverLable;
    int playerPoint = 0;
    int numOfBot_1_killed = 0;
    int numOfBot_2_killed = 0;
    int numOfBot_3_killed = 0;
    int numOfBot_4_killed = 0;
    /// Enemies not yet destroyed; the battle is won when it reaches 0.
    int totalBots = 0;
    /// Enemies alive on the map, and the most allowed at once (scene value, then by "level picked").
    int number = 0;
    int numberBotAll = 0;
    platform::Template panelContinue;
    int numberGameOver = 0;
    int numberWin = 0;
    /// Bounds of the random wait before each arrival, seconds.
    float min = 1.0f;
    float max = 3.0f;
    /// Where pop-ups and panels go: the control panel, handed over by the scene's builder.
    platform::Handle<platform::Object> popupParent;

    /// The arrival sequence: wait a random time from `min` to `max`, send one enemy if the map has
    /// room, and go on until every enemy has been sent.
    platform::Sequence GenBot(float min, float max);
    void randomStartPoint();
    /// The most enemies on the map at once for a "level picked".
    static int arrivalCap(int levelPicked, int current);

    void GenGameItiem() override;
    void TurnPlayerShieldOn() override;
    void ClockAllBot() override;
    void BuildMainHouse() override;
    void UpgatePlayer() override;
    void AddPlayerLive() override;
    /// Destroys every enemy tank in play, each scoring its points as if shot.
    void DestroyAllBot() override;
    void PauseGame() override;
    void UnPauseGame() override;

    void botKilled();
    void AddPoint(int pointPlus, glm::vec2 pos) override;
    /// No coin purse here: the coin item is worth what any other item is.
    void AddCoin(int pointPlus, glm::vec2 pos) override;
    void checkGameOver();
    void ShowPlayerLive();
    void MissionFail();
    platform::Sequence showPanel(float time);
    bool isGameOverStatus() const override { return isGameOver; }
    void MissionSuccess();
    void GameOver();
    void showPanelContinue();
    platform::Sequence ChangeToGameOverScreen(float time);

    void enemyKilled(int botType, int pointForKill, glm::vec2 at, KillCause cause) override;
    bool playerDied() override;
    void baseDestroyed(int times) override;
    /// No `over` flag, but the same guard: an extra life used while a defeat waits for its offer
    /// would leave a hidden tank and a stuck battle. Nothing is used once the battle is decided.
    bool refusesItems() const override { return !offer_.empty() || isGameOver; }
    std::string_view offerCause() const override { return offer_; }
    void continueGranted() override;
    void continueRefused() override;

protected:
    void onFirstTick() override;

private:
    void findMap();
    void fillWaves();
    void sendOne();
    void openOffer(std::string_view cause, float wait);
    platform::Object* controlPanel() const;

    std::string_view offer_;
};
