#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"

#include <array>
#include <string>

namespace platform {
class Object;
class UiImage;
} // namespace platform

/// The title screen "Menu": settles the level the player starts from, holds the sound and music
/// switches, and leads to the level pick, the leaderboard and the more-games link, or out of the game.
/// One per title scene.
class MainMenu final : public platform::Component {
public:
    /// The level the title settled on: the higher of "level picked" and "level unlock", at least 1.
    int levelPicked = 0;
    /// 0 on, 1 off, as stored under "numberSound" and "numberMusic".
    int numberSound = 0;
    int numberMusic = 0;
    /// Index 0 on, 1 off (scene).
    std::array<std::string, 2> spriteSound;
    std::array<std::string, 2> spiteMusic;
    /// The images of the two switches that show those sprites (scene).
    platform::Handle<platform::UiImage> btnSound;
    platform::Handle<platform::UiImage> btnMusic;
    /// The loading overlay, shown from a press of play until the level pick replaces the title (scene).
    platform::Handle<platform::Object> panelLoading;
    /// A notice shown for a second when a button cannot do its job here (scene).
    platform::Handle<platform::Object> txtNotify;
    /// The prompt that asks before the game is closed (scene).
    platform::Handle<platform::Object> panelQuit;
    /// Where "MoreGames" leads; empty means there is no such page (scene setting).
    std::string moreGamesLink;

    /// Play: the loading overlay, then "LevelPick" 0.2 seconds later.
    void OnPlay();
    /// The endless battle: the loading overlay, then "Endless" 0.2 seconds later.
    void OnEndless();
    void OnSound();
    void OnMusic();
    /// The leaderboard.
    void BtnRank();
    /// Opens the more-games link.
    void BtnMoreGame();
    /// Writes "On Shop!" to the log.
    void OnAchievement();
    /// "Quit" (and Escape on the title): asks whether to close the game.
    void OnQuit();
    /// The prompt's "QuitConfirm": the game closes, its store saved.
    void QuitGame();
    /// The prompt's "QuitCancel": back to the title.
    void KeepPlaying();

    /// Seconds between the press of play and the load.
    static constexpr double loadDelay = 0.2;

protected:
    void onFirstTick() override;

private:
    void settleLevel();
    void showSwitches();
    void notify();
    void leaveFor(std::string scene);
    platform::Sequence loadScene(std::string name);
};
