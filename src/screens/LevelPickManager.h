#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class FocusScope;
class Object;
class SoundSource;
class Text;
class UiImage;
} // namespace platform

/// The level pick "LevelPick": the numbered level buttons with their lock looks, the difficulty, the
/// upgrade panel shown once an unlocked level is chosen, and the start of that level's battle.
/// Single instance of its scene: the first one made registers itself.
class LevelPickManager final : public platform::Component {
public:
    /// The level pick of the current scene (the advertisement wrapper reaches `txtNotify` through it).
    static inline platform::Handle<LevelPickManager> instance;

    /// The level buttons in level order, each named with its number: its first text label shows the
    /// number, child 1 is the lock, child 2 is hidden when the list is built (scene).
    std::vector<platform::Handle<platform::Object>> level;
    /// "level unlock" as read when the scene started.
    int maximum_levelUnlocked = 0;
    /// The level of the level button pressed last.
    int levelPicked = 0;
    /// Button sprites: index 0 unlocked, 1 locked; `clock` is the lock (scene).
    std::array<std::string, 2> image;
    std::string clock;
    /// Difficulty button sprites: index 0 not chosen, 1 chosen, and the three buttons' images (scene).
    std::array<std::string, 2> mode;
    platform::Handle<platform::UiImage> easy;
    platform::Handle<platform::UiImage> normal;
    platform::Handle<platform::UiImage> hard;
    /// The upgrade panel, the shop's tank display and the loading overlay (scene).
    platform::Handle<platform::Object> panelUpgade;
    platform::Handle<platform::Object> panelShowTank;
    platform::Handle<platform::Object> panelLoading;
    /// The notice shown when the shop's video is not ready (scene).
    platform::Handle<platform::Object> txtNotify;
    /// "Music" as read at start, and the screen's music source (scene).
    int music = 0;
    platform::Handle<platform::SoundSource> source;
    /// The upgrade panel's heading, which names the chosen level (scene, optional).
    platform::Handle<platform::Text> txtLevel;
    /// The screen's focus scope, whose focus starts on the next level to play (scene, optional).
    platform::Handle<platform::FocusScope> screenFocus;

    void Easy();
    void Normal();
    void Hard();
    /// A level button pressed: its level from its name; the upgrade panel when it is unlocked.
    void OnlevelPicked();
    /// Starts the chosen level, unless it is locked.
    void OnPlay();
    void Back();
    void BackPanelShowTank();
    /// Back to the title.
    void Home();
    void muteMusic();
    /// Shows every level button locked or unlocked for `maximum_levelUnlocked`.
    void ShowLevels();

    /// Waits 0.2 seconds, then loads `scene`.
    platform::Sequence loadLevel(std::string scene);
    static constexpr double loadDelay = 0.2;

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onDestroy() override;

private:
    void chooseMode(int value, const platform::Handle<platform::UiImage>& chosen);
    void showStars();
    void focusNextLevel();
    std::string modeName() const;
    void leaveFor(std::string scene);
};
