#include "autoplay/AutoPlayer.h"

#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/UiInput.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>

namespace autoplay {

namespace {

// Frames a person takes to look at a screen before pressing on (and between presses).
constexpr int glance = 30;
// The continue offer is read for this long before it is given up.
constexpr int offerGlance = 60;
// The result screen tallies the kills first; its buttons are pressed after this.
constexpr int tallyFrames = 360;
constexpr int lastLevel = 95;

std::string difficultyName(int mode) {
    return mode == 1 ? "easy" : mode == 3 ? "hard" : "normal";
}

} // namespace

void AutoPlayer::frame(platform::Engine& engine) {
    platform::Scene& scene = engine.scene();
    GameManager* manager = GameManager::instance.get();
    const void* battleId = manager;
    if (scene.name() != sceneName_ || battleId != battleId_) {
        sceneName_ = scene.name();
        sceneFrames_ = 0;
        offerFrames_ = 0;
        hands_.releaseAll(engine.input());
        if (battleId != nullptr && battleId != battleId_) {
            // A new battle: the last one's result is kept until this one starts.
            recorded_ = false;
            current_.reset();
            brain_ = PlayerBrain{};
            reader_ = BattleReader{};
        }
        battleId_ = battleId;
    }
    ++sceneFrames_;
    if (manager != nullptr && BattleReader::isBattle(scene)) {
        inBattle(engine, manager);
    } else {
        onScreen(engine);
    }
}

void AutoPlayer::releaseKeys(platform::Engine& engine) {
    hands_.releaseAll(engine.input());
}

std::optional<BattleResult> AutoPlayer::result() const {
    return current_;
}

void AutoPlayer::inBattle(platform::Engine& engine, GameManager* manager) {
    track(engine, *manager);
    const BattleView& view = reader_.read(engine.scene());
    hands_.apply(engine.input(), brain_.decide(view));
    if (!manager->offerCause().empty() && !manager->isGameOver) {
        // A person who will not watch a video for a continue gives it up after a look (the offer
        // may be announced before its panel shows: the press is tried again).
        if (++offerFrames_ % offerGlance == 0) {
            tap(engine.scene(), "Cancel");
        }
    } else {
        offerFrames_ = 0;
    }
}

void AutoPlayer::track(platform::Engine& engine, const GameManager& manager) {
    if (!current_) {
        current_ = BattleResult{};
        SaveStore store(engine.prefs());
        current_->level = store.getInt(SaveKeys::levelPicked);
        current_->difficulty = difficultyName(store.getInt(SaveKeys::modeGame));
    }
    BattleResult& r = *current_;
    if (recorded_) {
        return;
    }
    r.seconds += static_cast<double>(engine.time().deltaTime());
    ++r.frames;
    r.kills = {manager.numOfBot_1_killed, manager.numOfBot_2_killed, manager.numOfBot_3_killed,
               manager.numOfBot_4_killed};
    r.score = manager.playerPoint;
    r.lives = std::max(manager.playerLive, 0);
    if (manager.offerCause() == BattleManager::causeLives) {
        r.cause = "lives";
    } else if (manager.offerCause() == BattleManager::causeBase) {
        r.cause = "base";
    }
    if (manager.isGameOver) {
        r.outcome = manager.isMissionSuccess ? "win" : "loss";
        if (manager.isMissionSuccess) {
            r.cause = "-";
        }
        recorded_ = true;
        ++finishedBattles_;
    }
}

void AutoPlayer::onScreen(platform::Engine& engine) {
    hands_.releaseAll(engine.input());
    if (options_.oneBattle && finishedBattles_ > 0) {
        return;
    }
    platform::Scene& scene = engine.scene();
    const std::string& name = scene.name();
    if (name == "Menu") {
        if (sceneFrames_ % (glance * 4) == glance) {
            tap(scene, "Play");
        }
    } else if (name == "LevelPick") {
        const int beat = sceneFrames_ % (glance * 8);
        const int unlocked =
            std::clamp(SaveStore(engine.prefs()).getInt(SaveKeys::levelUnlock), 1, lastLevel);
        if (beat == glance) {
            tap(scene, options_.difficultyButton);
        } else if (beat == glance * 2) {
            tap(scene, std::to_string(unlocked));
        } else if (beat == glance * 3) {
            tap(scene, "Start");
        }
    } else if (name == "GameOver") {
        if (sceneFrames_ >= tallyFrames && sceneFrames_ % glance == 0) {
            tap(scene, "PlayButton");
        }
    }
}

bool AutoPlayer::tap(platform::Scene& scene, const std::string& name) {
    platform::Object* o = scene.find(name);
    return o != nullptr && platform::uiTap(scene, *o);
}

} // namespace autoplay
