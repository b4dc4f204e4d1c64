#include "screens/MainMenu.h"

#include "platform/Engine.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/UiImage.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "services/RankManager.h"

#include <algorithm>

namespace {
// The last level there is; "level unlock" is never left above it.
constexpr int lastLevel = 95;
// The title runs at this frame rate (the battle sets its own).
constexpr int titleFrameRate = 30;

void showSprite(platform::Handle<platform::UiImage>& image, const std::array<std::string, 2>& sprites,
                int value) {
    if (platform::UiImage* i = image.get()) {
        i->setSprite(sprites[static_cast<std::size_t>(std::clamp(value, 0, 1))]);
    }
}
} // namespace

void MainMenu::onFirstTick() {
    settleLevel();
    showSwitches();
}

// After every visit "level picked" and "level unlock" are equal, at least 1 and at most 95.
void MainMenu::settleLevel() {
    SaveStore store(engine().prefs());
    levelPicked = store.getInt(SaveKeys::levelPicked, 0);
    if (levelPicked > lastLevel || levelPicked < 0) {
        // No level beyond the last one, or below the first, was ever played (a damaged or edited
        // store): taken as none, so the unlock decides, instead of every level opening and "level
        // unlock" passing 95, or a negative value being written back to both keys at every visit and
        // locking level 1 for good.
        engine().log().warn("Menu: stored \"level picked\" " + std::to_string(levelPicked) +
                            " is not a level; the highest unlocked level is used");
        levelPicked = 0;
    }
    engine().time().setTargetFrameRate(titleFrameRate);
    const int unlocked = std::min(store.getInt(SaveKeys::levelUnlock, 0), lastLevel);
    if (unlocked > levelPicked) {
        levelPicked = unlocked;
        store.setInt(SaveKeys::levelPicked, levelPicked);
    }
    if (levelPicked == 0) {
        levelPicked = 1;
        store.setInt(SaveKeys::levelPicked, 1);
    }
    store.setInt(SaveKeys::levelUnlock, levelPicked);
}

void MainMenu::showSwitches() {
    SaveStore store(engine().prefs());
    numberMusic = store.getInt(SaveKeys::numberMusic, 0);
    numberSound = store.getInt(SaveKeys::numberSound, 0);
    showSprite(btnSound, spriteSound, numberSound == 1 ? 1 : 0);
    showSprite(btnMusic, spiteMusic, numberMusic == 1 ? 1 : 0);
}

void MainMenu::OnPlay() {
    leaveFor("LevelPick");
}

void MainMenu::OnEndless() {
    leaveFor("Endless");
}

void MainMenu::leaveFor(std::string scene) {
    if (platform::Object* loading = panelLoading.get()) {
        if (loading->activeSelf()) {
            return; // already on its way
        }
        loading->setActive(true);
    }
    startSequence(loadScene(std::move(scene)));
}

platform::Sequence MainMenu::loadScene(std::string name) {
    co_await platform::wait(loadDelay);
    engine().loadScene(std::move(name));
}

void MainMenu::OnSound() {
    numberSound = numberSound == 0 ? 1 : 0;
    SaveStore(engine().prefs()).setInt(SaveKeys::numberSound, numberSound);
    showSprite(btnSound, spriteSound, numberSound);
}

void MainMenu::OnMusic() {
    numberMusic = numberMusic == 0 ? 1 : 0;
    SaveStore(engine().prefs()).setInt(SaveKeys::numberMusic, numberMusic);
    showSprite(btnMusic, spiteMusic, numberMusic);
}

void MainMenu::BtnRank() {
    if (RankManager::instance) {
        RankManager::instance->showRank();
    }
}

void MainMenu::BtnMoreGame() {
    if (moreGamesLink.empty()) {
        engine().log().info("MoreGames: no more-games link is set");
        notify();
        return;
    }
    engine().links().open(moreGamesLink);
}

void MainMenu::OnAchievement() {
    engine().log().info("On Shop!");
}

void MainMenu::OnQuit() {
    if (platform::Object* prompt = panelQuit.get()) {
        prompt->setActive(true);
    }
}

void MainMenu::QuitGame() {
    engine().quit();
}

void MainMenu::KeepPlaying() {
    if (platform::Object* prompt = panelQuit.get()) {
        prompt->setActive(false);
    }
}

void MainMenu::notify() {
    if (platform::Object* notice = txtNotify.get()) {
        notice->setActive(true);
    }
}
