#include "ScreensFixture.h"

#include "battle/GameManager.h"
#include "battle/Itiem.h"
#include "battle/MainHouse.h"
#include "battle/MainHouseWall.h"
#include "combat/Bot.h"
#include "combat/Player.h"
#include "content/ShotTemplates.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "save/SaveKeys.h"
#include "screens/BaseAlarm.h"
#include "screens/BattleRadar.h"
#include "screens/ThreatArrows.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using testing_support::Screens;

// A level-1 battle a few seconds in, with its enemies in play and the base safe from their fire.
struct ThreatBattle : Screens {
    explicit ThreatBattle(const std::function<void(SaveStore&)>& beforeBoot = {}) : Screens(1, beforeBoot) {
        seconds(4.0);
        house = MainHouse::instance.get();
        house->isExplore = true;
    }

    std::vector<Bot*> inPlay() {
        std::vector<Bot*> out;
        for (Bot* b : scene().findObjectsOfType<Bot>()) {
            if (b->object().getComponent<platform::SpriteRenderer>()->visible()) {
                out.push_back(b);
            }
        }
        return out;
    }
    // Keeps every enemy where it is put: frozen tanks neither step nor shoot.
    void freeze(Bot& b, glm::vec2 at) {
        b.clocked();
        b.clockTime = 1000.0f;
        b.transform().setPosition({at, 0.0f});
    }
    void shotAt(const platform::Template& shot, glm::vec2 at, glm::vec2 velocity) {
        platform::Object& s = scene().instantiate(shot, {glm::vec3(at, 0.0f), glm::vec3(180.0f, 0.0f, 0.0f)});
        s.getComponent<platform::Body>()->setVelocity(velocity);
    }
    platform::Rect view() { return platform::Camera::main(scene())->viewRect(); }
    // The marks are laid out only for frames that are drawn, as a renderer starts drawing them.
    void drawnFrame() {
        frames(1);
        scene().runBeforeDraw();
    }
    template <class T> T& hud() { return *scene().findObjectOfType<T>(); }

    MainHouse* house = nullptr;
};

TEST(ThreatArrows, OneArrowForEachEnemyOffTheScreenAndNoneForThoseOnIt) {
    ThreatBattle b;
    const std::vector<Bot*> enemies = b.inPlay();
    ASSERT_GE(enemies.size(), 2u) << "level 1 sends its first enemies within four seconds";
    const platform::Rect view = b.view();
    // One inside the view, the rest above it.
    b.freeze(*enemies[0], view.center());
    for (std::size_t i = 1; i < enemies.size(); ++i) {
        b.freeze(*enemies[i], {view.center().x, view.max().y + 1.0f + static_cast<float>(i) * 0.5f});
    }
    b.drawnFrame();
    auto& arrows = b.hud<ThreatArrows>();
    EXPECT_EQ(arrows.shown(), static_cast<int>(enemies.size()) - 1);
    EXPECT_EQ(arrows.markedCount(), 0) << "no enemy has the base in its sight";

    // All of them on the screen: no arrow at all.
    for (Bot* e : enemies) {
        b.freeze(*e, view.center());
    }
    b.drawnFrame();
    EXPECT_EQ(arrows.shown(), 0);
}

TEST(ThreatArrows, AnEnemyShootingAtTheBaseFromOffTheScreenIsMarked) {
    ThreatBattle b;
    const std::vector<Bot*> enemies = b.inPlay();
    ASSERT_FALSE(enemies.empty());
    // The camera goes to the top of the map with the player; the ring's bricks go, so an enemy just
    // above the base sees the base itself.
    b.find("Player")->transform().setPosition({0.0f, 9.0f, 0.0f});
    if (platform::Object* bricks = b.house->wall_->_wall.get()) {
        bricks->destroyNow();
    }
    for (Bot* e : enemies) {
        b.freeze(*e, {0.0f, 9.0f});
    }
    b.frames(2);
    ASSERT_FALSE(b.view().contains(b.house->transform().position2())) << "the base is off the screen";
    Bot& shooter = *enemies[0];
    b.freeze(shooter, b.house->transform().position2() + glm::vec2(0.0f, 1.2f));
    EXPECT_FALSE(shooter.hasBaseInSight()) << "a frozen tank aims at nothing";
    shooter.isClock = false;
    shooter.movingDicition.clear();
    shooter.direction = "DOWN";
    shooter.lockingForTarget();
    EXPECT_TRUE(shooter.hasBaseInSight());
    b.drawnFrame();
    auto& arrows = b.hud<ThreatArrows>();
    EXPECT_EQ(arrows.shown(), 1);
    EXPECT_EQ(arrows.markedCount(), 1);

    // Turned away, it no longer aims at the base: the arrow stays, unmarked.
    shooter.direction = "UP";
    shooter.lockingForTarget();
    EXPECT_FALSE(shooter.hasBaseInSight());
    b.drawnFrame();
    EXPECT_EQ(arrows.shown(), 1);
    EXPECT_EQ(arrows.markedCount(), 0);
}

TEST(BaseAlarm, AnEnemyShotOnTheRingSoundsItOnceAndShowsTheBanner) {
    ThreatBattle b;
    for (Bot* e : b.inPlay()) {
        b.freeze(*e, {0.0f, 9.0f});
    }
    auto& alarm = b.hud<BaseAlarm>();
    b.frames(2);
    ASSERT_EQ(alarm.strikes(), 0);
    EXPECT_FALSE(alarm.showing());

    const glm::vec2 base = b.house->transform().position2();
    const platform::Template enemyShot = content::enemyShotTemplate();
    b.shotAt(enemyShot, base + glm::vec2(0.0f, 1.0f), {0.0f, -6.0f});
    b.seconds(0.5);
    EXPECT_EQ(alarm.strikes(), 1);
    EXPECT_EQ(alarm.sounded(), 1);
    EXPECT_TRUE(alarm.showing());

    // A second strike soon after keeps the banner up without a second sound.
    b.shotAt(enemyShot, base + glm::vec2(-0.3f, 1.0f), {0.0f, -6.0f});
    b.seconds(0.5);
    EXPECT_GE(alarm.strikes(), 2) << "a shot may strike two bricks at once";
    EXPECT_EQ(alarm.sounded(), 1);
    b.seconds(2.5);
    EXPECT_FALSE(alarm.showing()) << "the banner goes two seconds after the last strike";
}

TEST(BaseAlarm, ShotsElsewhereAndThePlayersOwnFireOnTheRingRaiseNoAlarm) {
    ThreatBattle b;
    for (Bot* e : b.inPlay()) {
        b.freeze(*e, {0.0f, 9.0f});
    }
    auto& alarm = b.hud<BaseAlarm>();
    const glm::vec2 base = b.house->transform().position2();
    // An enemy shot into the frame at the map's far side.
    b.shotAt(content::enemyShotTemplate(), {-9.0f, 5.0f}, {-6.0f, 0.0f});
    // The player's own shot into the top of the ring.
    Player& player = *b.scene().findObjectOfType<Player>();
    player.transform().setPosition({base + glm::vec2(0.0f, 1.4f), 0.0f});
    player.direction = "DOWN";
    player.fire();
    b.seconds(1.0);
    EXPECT_EQ(alarm.strikes(), 0);
    EXPECT_EQ(alarm.sounded(), 0);
    EXPECT_FALSE(alarm.showing());
}

// The item's mark stands for an item on the map: none once it is taken (its lifetime still runs
// on the parked item), and one for the level-2 guide's item, which is placed without a lifetime.
TEST(BattleRadar, MarksTheItemOnlyWhileItIsOnTheMap) {
    ThreatBattle b;
    auto& radar = b.hud<BattleRadar>();
    auto itemMarks = [&] {
        b.frames(static_cast<int>(radar.lookPeriod * 60.0f) + 1);
        b.scene().runBeforeDraw();
        int n = 0;
        for (platform::Object* o : b.scene().objects()) {
            const auto* image = o->getComponent<platform::UiImage>();
            n += o->name() == "Radar mark" && o->activeSelf() && image != nullptr &&
                 image->color() == radar.item;
        }
        return n;
    };
    GameManager& manager = *GameManager::instance;
    Itiem& item = *manager.itiem_;
    EXPECT_EQ(itemMarks(), 0) << "parked at the start";
    item.GenRandomPosAndTypeLevel2();
    b.seconds(11.0);
    EXPECT_EQ(itemMarks(), 1) << "the guide's item stays until taken, and so does its mark";
    manager.GenGameItiem();
    EXPECT_EQ(itemMarks(), 1);
    Player& player = *b.scene().findObjectOfType<Player>();
    player.transform().setPosition(item.transform().position());
    b.frames(2);
    ASSERT_TRUE(item.isParked()) << "taken";
    ASSERT_TRUE(item.isAvaiable) << "its lifetime runs on";
    EXPECT_EQ(itemMarks(), 0) << "no mark in the radar's corner for a taken item";
}

TEST(BattleRadar, TheKeyHidesItAndTheSwitchOutlastsTheBattle) {
    ThreatBattle b;
    auto* radar = &b.hud<BattleRadar>();
    b.drawnFrame();
    EXPECT_TRUE(radar->on()) << "on for a new player";
    EXPECT_GT(radar->dots(), 4) << "the view frame, the base, the player and the enemies";
    b.key("R");
    EXPECT_FALSE(radar->on());
    EXPECT_FALSE(radar->panel->activeSelf());
    EXPECT_EQ(radar->dots(), 0);
    EXPECT_EQ(b.store().getInt(SaveKeys::numberRadar), 1);

    b.engine.loadScene("Map 1");
    b.frames(2);
    radar = &b.hud<BattleRadar>();
    EXPECT_FALSE(radar->on()) << "the next battle starts with the radar off";
    EXPECT_FALSE(radar->panel->activeSelf());
    b.key("R");
    EXPECT_TRUE(radar->on());
    EXPECT_TRUE(radar->panel->activeSelf());
    EXPECT_EQ(b.store().getInt(SaveKeys::numberRadar), 0);
}

} // namespace
