#include "content/GameScenes.h"
#include "endless/GameManagerEndLess.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/GameOverManager.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

namespace {

// The result screen after a battle of `mode` ("Endless" or "" for a campaign level), lost, with
// level 7 picked last; its play button is pressed once the tally is over.
std::string afterDefeat(const std::string& mode, std::string* stage = nullptr) {
    testing_support::TestEngine t;
    SaveStore store(t.engine.prefs());
    store.setInt(SaveKeys::levelPicked, 7);
    store.setInt(SaveKeys::levelUnlock, 7);
    store.setInt(SaveKeys::levelScore(7), 1234);
    store.setString(SaveKeys::battleMode, mode);
    store.setString(SaveKeys::isGameSuccess, SaveKeys::successFalse);
    store.setInt(SaveKeys::score, 900);
    store.setInt(SaveKeys::numOfBot[0], 3);
    content::registerGameScenes(t.engine, {});
    t.engine.loadSceneNow("GameOver");
    for (int i = 0; i < 600 && !(GameOverManager::instance && GameOverManager::instance->buttonsShown());
         ++i) {
        t.frames(1);
    }
    EXPECT_TRUE(GameOverManager::instance && GameOverManager::instance->buttonsShown());
    if (stage != nullptr && GameOverManager::instance->stage) {
        *stage = GameOverManager::instance->stage->text();
    }
    GameOverManager::instance->OnPlay();
    t.frames(20);
    if (!mode.empty()) {
        EXPECT_EQ(store.getInt(SaveKeys::levelScore(7)), 1234) << "no campaign level's score is touched";
        EXPECT_EQ(store.getInt(SaveKeys::levelUnlock), 7);
    }
    return t.scene().name();
}

// After an endless battle the result screen replays the endless battle, never the campaign map
// picked last, and shows no campaign stage.
TEST(EndlessResultTest, ADefeatReplaysTheEndlessBattleNotACampaignMap) {
    std::string stage;
    EXPECT_EQ(afterDefeat("Endless", &stage), "Endless");
    EXPECT_EQ(stage, "ENDLESS");
    EXPECT_EQ(afterDefeat(""), "Map 7");
}

// The pause panel's "Replay" in the endless battle plays it again, not the campaign map picked last.
TEST(EndlessResultTest, PauseReplayReloadsTheEndlessBattle) {
    testing_support::TestEngine t;
    SaveStore(t.engine.prefs()).setInt(SaveKeys::levelPicked, 7);
    content::registerGameScenes(t.engine, {});
    t.engine.loadSceneNow("Endless");
    t.frames(5);
    platform::Object* pause = t.scene().find("PauseButton");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(platform::uiTap(t.scene(), *pause));
    t.frames(2);
    platform::Object* replay = t.scene().find("Replay");
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(platform::uiTap(t.scene(), *replay));
    t.frames(20);
    EXPECT_EQ(t.scene().name(), "Endless");
    EXPECT_NE(t.scene().findObjectOfType<GameManagerEndLess>(), nullptr);
}

} // namespace
