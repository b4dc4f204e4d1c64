/*
 * Loads the registered endless scene and sends one event of each kind through it: a hit on the
 * player, an enemy's death, a grenade tap and the loss of the base. The manager's counters show
 * that each tank and the base reach it. The steps share one battle, so their order matters.
 */
#include "battle/MainHouse.h"
#include "combat/Bot.h"
#include "combat/Player.h"
#include "content/GameScenes.h"
#include "controls/Controller.h"
#include "endless/GameManagerEndLess.h"
#include "support/TestEngine.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

namespace {

// The "Endless" scene as the game loads it.
struct EndlessScene {
    EndlessScene() {
        content::registerGameScenes(t.engine, {});
        t.engine.loadSceneNow("Endless");
        // At 60 frames a second this is 1.25 s, which leaves a margin.
        t.frames(75); // the player's tank comes on a second after the start
    }
    GameManagerEndLess& manager() { return *t.scene().findObjectOfType<GameManagerEndLess>(); }
    testing_support::TestEngine t;
};

// The tanks, the base and the controls of an endless scene report to the endless manager.
TEST(EndlessSceneTest, PlayerEnemyAndBaseReportToTheEndlessManager) {
    EndlessScene e;
    GameManagerEndLess& m = e.manager();
    EXPECT_EQ(m.totalBots, 150);
    Player* player = e.t.scene().findObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    // The shield is switched off first so that the hit costs a life.
    player->isShieldOn = false;
    player->object().sendMessage("GetShooted");
    EXPECT_EQ(m.playerLive, 2);

    Bot* bot = nullptr;
    // Waits at most 600 frames, or 10 s, and stops at the first enemy.
    for (int i = 0; i < 600 && bot == nullptr; ++i) {
        e.t.frames(1);
        bot = e.t.scene().findObjectOfType<Bot>();
    }
    ASSERT_NE(bot, nullptr);
    const int type = bot->botType;
    bot->Die();
    EXPECT_EQ(m.botsKilled, 1);
    EXPECT_EQ(m.totalBots, 149);
    const int kills[] = {m.numOfBot_1_killed, m.numOfBot_2_killed, m.numOfBot_3_killed, m.numOfBot_4_killed};
    // Types run from 1 to 4 and the array from 0, so type 3 is read at kills[2].
    EXPECT_EQ(kills[type - 1], 1);
    EXPECT_GT(m.playerPoint, 0);

    platform::Object* grenade = e.t.scene().find("Detele");
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(platform::uiTap(e.t.scene(), *grenade));

    // Comes last, because from here the manager refuses items.
    e.t.scene().findObjectOfType<MainHouse>()->object().sendMessage("Explore");
    EXPECT_EQ(m.offerCause(), "HouseDie");
    EXPECT_TRUE(m.refusesItems());
}

} // namespace
