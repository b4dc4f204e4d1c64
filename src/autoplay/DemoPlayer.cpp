#include "autoplay/DemoPlayer.h"

#include "autoplay/AttractMode.h"
#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Gui.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace autoplay {

namespace {

// A demo is played at Normal, as a new player would first see the game.
constexpr int demoDifficulty = 2;
// The longest frame the engine runs (Time's clamp): the beat ends at least one frame before the
// battle's own hand-over to its result.
constexpr float longestFrame = 1.0f / 3.0f;

// The settings a demo keeps from the player's store: a player who turned the sound or the screen
// shake off gets none in a demo either.
constexpr std::array<std::string_view, 5> keptSettings = {SaveKeys::numberSound, SaveKeys::numberMusic,
                                                          SaveKeys::music, SaveKeys::numberRadar,
                                                          SaveKeys::numberShake};
using KeptSettings = std::array<std::optional<int>, keptSettings.size()>;

KeptSettings readSettings(const platform::Prefs& from) {
    KeptSettings kept;
    for (std::size_t i = 0; i < keptSettings.size(); ++i) {
        if (from.hasKey(keptSettings[i])) {
            kept[i] = from.getInt(keptSettings[i], 0);
        }
    }
    return kept;
}

void writeSettings(const KeptSettings& kept, platform::Prefs& to) {
    for (std::size_t i = 0; i < keptSettings.size(); ++i) {
        if (kept[i]) {
            to.setInt(keptSettings[i], *kept[i]);
        }
    }
}

} // namespace

DemoPlayer::DemoPlayer(Settings settings) : settings_(settings), player_(AutoPlayer::Options{}) {
    settings_.endBeat = std::clamp(settings_.endBeat, 0.0f, resultDelay - longestFrame);
}

DemoPlayer::~DemoPlayer() = default;

void DemoPlayer::onCreate() {
    const auto kept = readSettings(engine().prefs());
    // Only the demo that went apart comes back: a run already apart stays so.
    apart_ = !engine().apart();
    engine().playApart();
    writeSettings(kept, engine().prefs());
    SaveStore demo(engine().prefs());
    demo.setInt(SaveKeys::levelPicked, settings_.level);
    // As if the level had been played before: a first-time guide has no one to guide in a demo.
    demo.setInt(SaveKeys::levelUnlock, settings_.level + 1);
    demo.setInt(SaveKeys::modeGame, demoDifficulty);
    battle_ = "Map " + std::to_string(settings_.level);
    engine().log().info("Attract mode: a demo battle on level " + std::to_string(settings_.level));
    engine().loadScene(battle_);
}

void DemoPlayer::onFrame() {
    if (leaving_) {
        return;
    }
    if (AttractMode::personActed(engine().input(), &player_.hands())) {
        leave();
        return;
    }
    enterBattle();
    if (!entered_) {
        return;
    }
    if (scene().name() != battle_) {
        // Something took the game out of the demo's battle: the demo ends there.
        leave();
        return;
    }
    if (ended_) {
        beat_ += time().deltaTime();
        if (beat_ >= settings_.endBeat) {
            leave();
            return;
        }
    } else {
        playOn();
    }
    drawCaption();
}

void DemoPlayer::onDestroy() {
    rejoin();
}

bool DemoPlayer::handBack(platform::Scene& scene) {
    bool found = false;
    for (DemoPlayer* demo : scene.findObjectsOfType<DemoPlayer>()) {
        demo->rejoin();
        demo->object().destroyNow();
        found = true;
    }
    if (found) {
        // The key that ended the demo may have paused its battle in the same frame (Escape, P or
        // Start): the title runs whatever the battle was doing.
        scene.engine().time().setTimeScale(1.0f);
    }
    return found;
}

void DemoPlayer::enterBattle() {
    if (!entered_ && scene().name() == battle_) {
        entered_ = true;
    }
}

void DemoPlayer::playOn() {
    GameManager* manager = GameManager::instance.get();
    if (manager != nullptr && (manager->isGameOver || !manager->offerCause().empty())) {
        endOfBattle(*manager);
        return;
    }
    player_.frame(engine());
}

void DemoPlayer::endOfBattle(GameManager& manager) {
    ended_ = true;
    player_.releaseKeys(engine());
    // No one watches a video for a demo: its continue offer is given up before the panel shows, and
    // the battle ends with its own banner.
    if (!manager.isGameOver) {
        manager.continueRefused();
    }
}

void DemoPlayer::drawCaption() {
    const glm::vec2 screen = engine().screenSize();
    const float h = screen.y * settings_.captionHeight;
    const glm::vec4 rect(0.0f, screen.y * settings_.captionTop, screen.x, h);
    const float drop = std::max(2.0f, h / 24.0f);
    auto& gui = scene().service<platform::Gui>();
    gui.label(rect + glm::vec4(drop, drop, 0.0f, 0.0f), caption, static_cast<int>(h), settings_.captionShadow,
              platform::TextAnchor::MiddleCenter);
    gui.label(rect, caption, static_cast<int>(h), settings_.captionColor, platform::TextAnchor::MiddleCenter);
}

void DemoPlayer::leave() {
    leaving_ = true;
    player_.releaseKeys(engine());
    engine().loadScene("Menu");
}

void DemoPlayer::rejoin() {
    if (apart_) {
        apart_ = false;
        engine().rejoin();
    }
}

} // namespace autoplay
