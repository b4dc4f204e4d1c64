#pragma once

#include "autoplay/BattleReader.h"
#include "autoplay/BattleResult.h"
#include "autoplay/KeyHands.h"
#include "autoplay/PlayerBrain.h"

#include <optional>
#include <string>

namespace platform {
class Engine;
class Scene;
} // namespace platform

class GameManager;

namespace autoplay {

/// The computer player at the controls of a whole run: in a battle it reads the scene, lets the
/// brain decide and holds the keys; on the screens around the battle it taps their buttons by name,
/// as a person would (the title's "Play", the level pick's difficulty, level and "Start", the
/// continue offer's "Cancel", the result screen's "PlayButton"). It never writes the game's state.
class AutoPlayer final {
public:
    struct Options {
        /// The difficulty button it presses on the level pick ("Easy", "Normal", "Hard").
        std::string difficultyButton = "Normal";
        /// Stop at the end of the first battle (a single battle, or the soak), else go on.
        bool oneBattle = true;
    };
    explicit AutoPlayer(Options options) : options_(std::move(options)) {}

    /// Looks at the engine's current scene and acts on it. Call once a frame, before the frame runs.
    void frame(platform::Engine& engine);
    /// Lets go of every key (leaving a demo, or the end of the run).
    void releaseKeys(platform::Engine& engine);

    /// The battle of the moment, or the last one finished.
    std::optional<BattleResult> result() const;
    /// In one-battle mode: the battle has ended.
    bool finished() const { return options_.oneBattle && finishedBattles_ > 0; }
    const KeyHands& hands() const { return hands_; }

private:
    void onScreen(platform::Engine& engine);
    void inBattle(platform::Engine& engine, GameManager* manager);
    void track(platform::Engine& engine, const GameManager& manager);
    bool tap(platform::Scene& scene, const std::string& name);

    Options options_;
    BattleReader reader_;
    PlayerBrain brain_;
    KeyHands hands_;
    std::string sceneName_;
    const void* battleId_ = nullptr;
    int sceneFrames_ = 0;
    int offerFrames_ = 0;
    std::optional<BattleResult> current_;
    int finishedBattles_ = 0;
    bool recorded_ = false;
};

} // namespace autoplay
