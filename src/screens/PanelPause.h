#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Button;
class Object;
} // namespace platform

class BattleManager;
class SoundManager;

/// The pause panel of a battle: resume, replay, leave, and the sound and music switches. The control
/// panel creates it under itself with the time scale at 0; it works at time scale 0 and lives until
/// "Continue" destroys it or the scene changes.
class PanelPause final : public platform::Component {
public:
    platform::Handle<BattleManager> gameManager;
    /// The battle's sound effects board.
    platform::Handle<SoundManager> sound;
    /// 1 when sound effects are muted, and the music switch; mirrored in the save store.
    int numberSound = 0;
    int numberMusic = 0;
    /// Switch pictures: index 0 for value 0, index 1 for value 1 (scene).
    std::array<std::string, 2> spriteSound;
    std::array<std::string, 2> spiteMusic;
    platform::Handle<platform::Button> btnSound;
    platform::Handle<platform::Button> btnMusic;

    /// Bound to every button of the panel: acts on the name of the pressed button's object.
    void btnAll(platform::Object& job);
    /// The same action by button name (keys and the pause button reach the panel this way).
    void press(std::string_view name);
    /// Once "Replay" or "Home" was pressed the panel only waits for the scene to change.
    bool leaving() const { return leaving_; }

protected:
    void onFirstTick() override;

private:
    void resume();
    void leaveTo(std::string scene);
    void toggleSound();
    void toggleMusic();
    void showSwitch(const platform::Handle<platform::Button>& button,
                    const std::array<std::string, 2>& sprites, int value);
    platform::Sequence loadAfterLoading(std::string scene);

    bool leaving_ = false;
};
