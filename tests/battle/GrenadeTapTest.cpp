#include "battle/GameManager.h"
#include "battle/LevelTable.h"
#include "content/GameScenes.h"
#include "support/TestEngine.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/UiInput.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Level 1 with one enemy, started as the game starts it; the grenade is tapped on its on-screen
// button `frame` frames after the enemy was made (0: before the tank's first tick).
void grenadeAfter(int frame) {
    testing_support::TestEngine t;
    std::ofstream(LevelTable::overridePath(t.dir.path(), 1))
        << R"({"Easy": [1, 0, 0, 0], "Normal": [1, 0, 0, 0], "Hard": [1, 0, 0, 0]})";
    content::GameStart start;
    start.level = 1;
    content::registerGameScenes(t.engine, start);
    t.engine.loadSceneNow("Boot");
    int waited = 0;
    while (t.scene().findWithTag("Bot").empty() && waited++ < 600) {
        t.frames(1);
    }
    ASSERT_FALSE(t.scene().findWithTag("Bot").empty());
    t.frames(frame);
    platform::Object* button = t.scene().find("Detele");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(platform::uiTap(t.scene(), *button));
    t.frames(2);
    const GameManager* m = t.scene().findObjectOfType<GameManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->botsKilled, 1) << "frame " << frame;
    EXPECT_EQ(m->totalBots, 0) << "frame " << frame;
    EXPECT_TRUE(m->isMissionSuccess) << "frame " << frame;
}

TEST(GrenadeTapTest, EveryEarlyGrenadeCountsItsKillAndWins) {
    for (int frame = 0; frame <= 60; ++frame) {
        grenadeAfter(frame);
    }
}

} // namespace
