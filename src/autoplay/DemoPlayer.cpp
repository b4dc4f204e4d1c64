#include "autoplay/DemoPlayer.h"

#include "autoplay/AttractMode.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ui/Gui.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

namespace autoplay {

namespace {

// A demo is played at Normal, as a new player would first see the game.
constexpr int demoDifficulty = 2;

// The settings a demo keeps from the player's store: a player who turned the sound off hears none.
void copySettings(platform::Prefs& from, platform::Prefs& to) {
    for (std::string_view key : {SaveKeys::numberSound, SaveKeys::numberMusic, SaveKeys::music}) {
        if (from.hasKey(key)) {
            to.setInt(key, from.getInt(key, 0));
        }
    }
}

} // namespace

DemoPlayer::DemoPlayer(Settings settings) : settings_(settings), player_(AutoPlayer::Options{}) {}

DemoPlayer::~DemoPlayer() = default;

void DemoPlayer::onCreate() {
    // SQLite's name for a database that lives in memory and is gone with it.
    auto demoStore = std::make_unique<platform::Prefs>(":memory:", engine().log());
    copySettings(engine().prefs(), *demoStore);
    SaveStore demo(*demoStore);
    demo.setInt(SaveKeys::levelPicked, settings_.level);
    demo.setInt(SaveKeys::levelUnlock, settings_.level);
    demo.setInt(SaveKeys::modeGame, demoDifficulty);
    playerStore_ = engine().swapPrefs(std::move(demoStore));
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
    if (scene().name() == battle_) {
        entered_ = true;
    } else if (entered_) {
        // The battle is over and the game went on to its result: the demo ends there.
        leave();
        return;
    }
    if (entered_) {
        player_.frame(engine());
    }
    drawCaption();
}

void DemoPlayer::onDestroy() {
    giveStoreBack();
}

void DemoPlayer::drawCaption() {
    const glm::ivec2 screen = engine().screenSize();
    const float h = static_cast<float>(screen.y) * settings_.captionHeight;
    scene().service<platform::Gui>().label(glm::vec4(0.0f, h * 0.5f, static_cast<float>(screen.x), h),
                                           caption, static_cast<int>(h), settings_.captionColor,
                                           platform::TextAnchor::MiddleCenter);
}

void DemoPlayer::leave() {
    leaving_ = true;
    player_.releaseKeys(engine());
    engine().loadScene("Menu");
    // Destroyed at the end of this frame, before the title is built, so the title reads the
    // player's own store again.
    object().destroy();
}

void DemoPlayer::giveStoreBack() {
    if (playerStore_) {
        engine().swapPrefs(std::move(playerStore_));
    }
}

} // namespace autoplay
