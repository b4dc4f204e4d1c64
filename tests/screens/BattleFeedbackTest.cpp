/*
 * Plays battles through the Screens fixture and checks what the player sees and hears of them: the
 * stage card, the screen shake, the camera's limits, hit flashes, grenade explosions and the
 * battle music. A test typically builds its own Screens, lets game time pass with seconds() or
 * frames(), causes an event through a game object and then reads the components it should have
 * changed. The waits matter, because objects and effects change as frames run. The tests of the
 * player's death share Death, which also stores the shake setting.
 */
#include "ScreensFixture.h"

#include "battle/GameManager.h"
#include "battle/MainHouse.h"
#include "combat/Bot.h"
#include "combat/HitFlash.h"
#include "combat/Player.h"
#include "content/ControlsBuilder.h"
#include "content/TankTemplates.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SoundSource.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "save/SaveKeys.h"
#include "screens/ScreenMusic.h"
#include "screens/ScreenShake.h"
#include "screens/StageCard.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::Screens;

template <class T> T& only(Screens& s) {
    T* found = s.scene().findObjectOfType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
}

TEST(StageCard, ABattleOpensWithItsStageDifficultyAndEnemiesThenTheCardGoes) {
    Screens s(1);
    auto& card = only<StageCard>(s);
    EXPECT_EQ(card.titleText->text(), "STAGE 1");
    // The count is read from the running battle, so the expected text keeps up when the stage's
    // number of enemies changes.
    const int enemies = GameManager::instance->totalBots;
    EXPECT_EQ(card.detailText->text(), "NORMAL - " + std::to_string(enemies) + " ENEMIES");
    s.seconds(2.0);
    EXPECT_TRUE(card.object().activeSelf()) << "up for a couple of seconds";
    s.seconds(1.0);
    EXPECT_FALSE(card.object().activeSelf()) << "shown, faded and gone";
}

TEST(StageCard, TheEndlessBattleShowsItsOwnTitle) {
    Screens s("Endless", {});
    auto& card = only<StageCard>(s);
    EXPECT_EQ(card.titleText->text(), "ENDLESS BATTLE");
    // ENEM is the part that ENEMY and ENEMIES share, so the check holds for any count.
    EXPECT_NE(card.detailText->text().find("ENEM"), std::string::npos);
}

TEST(StageCard, DetailLines) {
    struct Case {
        int difficulty, enemies;
        const char* line;
    };
    // A difficulty such as 0 or 9 that has no word drops the dash as well and leaves the count
    // alone, so 12 enemies give just "12 ENEMIES". A count of 1 takes the singular.
    for (const Case& c :
         {Case{1, 6, "EASY - 6 ENEMIES"}, Case{3, 20, "HARD - 20 ENEMIES"}, Case{2, 1, "NORMAL - 1 ENEMY"},
          Case{0, 12, "12 ENEMIES"}, Case{9, 3, "3 ENEMIES"}}) {
        EXPECT_EQ(StageCard::stageDetail(c.difficulty, c.enemies), c.line);
    }
    EXPECT_EQ(StageCard::stageTitle(50), "STAGE 50");
}

// The player's tank blown up, in a battle whose store says `shake`.
struct Death {
    // The stored number works as an off switch: the tests pass 0 to have the shake and 1 to refuse
    // it.
    explicit Death(int shake)
        : s(3, [shake](SaveStore& store) { store.setInt(SaveKeys::numberShake, shake); }) {
        // The player's tank has to be on the map before it can be told to die.
        s.seconds(2.0);
        camera = s.find("Main Camera");
        only<Player>(s).Die();
        s.frames(2);
    }
    Screens s;
    platform::Object* camera = nullptr;
};

TEST(ScreenShake, ThePlayersDeathShakesTheScreenBrieflyAndTheFollowResumes) {
    Death d(0);
    auto& shake = *d.camera->getComponent<ScreenShake>();
    EXPECT_TRUE(shake.shaking());
    EXPECT_GT(glm::length(shake.offset()), 0.0f);
    d.s.seconds(0.6);
    EXPECT_FALSE(shake.shaking());
    EXPECT_EQ(shake.offset(), glm::vec2(0.0f));
    // Back on the follow's own place: the tank's spawn, clamped.
    d.s.seconds(1.5);
    // Two positions one frame apart are compared, so a leftover of the shake or a drifting follow
    // would show as a difference.
    const glm::vec2 at = d.camera->transform().position2();
    d.s.frames(1);
    EXPECT_EQ(d.camera->transform().position2(), at) << "a tank standing still: a camera standing still";
}

TEST(ScreenShake, SwitchedOffNothingShakes) {
    Death d(1);
    auto& shake = *d.camera->getComponent<ScreenShake>();
    EXPECT_FALSE(shake.shaking());
    EXPECT_FALSE(shake.shake(0.2f, 1.0f)) << "a direct request is refused too";
    EXPECT_EQ(shake.offset(), glm::vec2(0.0f));
}

TEST(ScreenShake, TheBasesFallShakesTheScreen) {
    Screens s(3);
    s.seconds(2.0);
    MainHouse::instance->Explore();
    s.frames(2);
    EXPECT_TRUE(s.find("Main Camera")->getComponent<ScreenShake>()->shaking());
}

// The view keeps inside the map top to bottom wherever the tank goes, and follows it in between.
TEST(BattleCamera, TheWiderViewStillStopsAtTheMapsEdges) {
    Screens s(3);
    s.frames(2);
    platform::Object* tank = s.find("Player");
    platform::Object* camera = s.find("Main Camera");
    const float half = platform::Camera::main(s.scene())->orthographicSize();
    EXPECT_FLOAT_EQ(half, 5.4f);
    const glm::vec2 screen(s.engine.screenSize());
    // The limits hold the minimum in x and y and the maximum in z and w. With a half-height of 5.4
    // and an edge at 9.84, the camera's centre can rise to about 9.84 - 5.4 = 4.44, so a tank at y
    // 9.5 leaves it behind, while one at y 0 has it level.
    const glm::vec4 limits = content::cameraLimits({}, half, screen.x / screen.y, 1080.0f);
    for (const glm::vec2 at : {glm::vec2(-9.5f, -9.5f), glm::vec2(9.5f, 9.5f), glm::vec2(0.0f, 0.0f),
                               glm::vec2(-9.5f, 9.5f), glm::vec2(2.0f, -1.0f)}) {
        tank->transform().setPosition({at, 0.0f});
        s.frames(2);
        const glm::vec2 c = camera->transform().position2();
        EXPECT_FLOAT_EQ(c.x, glm::clamp(at.x, limits.x, limits.z)) << at.x;
        EXPECT_FLOAT_EQ(c.y, glm::clamp(at.y, limits.y, limits.w)) << at.y;
        EXPECT_LE(c.y + half, 9.84f + 1e-4f);
        EXPECT_GE(c.y - half, -9.84f - 1e-4f);
    }
}

TEST(HitFlash, AnArmouredTankFlashesOnAHitItSurvivesOnly) {
    Screens s(3);
    s.frames(2);
    platform::Object& tank = s.scene().instantiate(content::botTemplate(4), {glm::vec3(0.0f, 5.0f, 0.0f)});
    s.frames(1);
    auto& flash = *tank.getComponent<HitFlash>();
    tank.sendMessage("GetShooted");
    EXPECT_EQ(flash.flashes(), 1);
    EXPECT_TRUE(flash.flash->visible());
    s.seconds(0.2);
    EXPECT_FALSE(flash.flash->visible()) << "a moment only";
    // With one life left the next hit is fatal, and the count of flashes must stay at 1.
    tank.getComponent<Bot>()->live = 1.0f;
    tank.sendMessage("GetShooted");
    EXPECT_EQ(flash.flashes(), 1) << "the last hit shows the explosion instead";
    EXPECT_EQ(s.scene().instantiate(content::botTemplate(1)).getComponent<HitFlash>(), nullptr)
        << "a plain tank dies at its first hit and needs none";
}

TEST(GrenadeKills, EachLeavesAnExplosionAndAPopUpWhereTheTankWas) {
    Screens s(3);
    s.seconds(4.0);
    int enemies = 0;
    for (Bot* b : s.scene().findObjectsOfType<Bot>()) {
        // Bots already on their way out are not counted, since effects are expected only for the
        // tanks the grenade still finds.
        enemies += b->object().isPendingDestroy() ? 0 : 1;
    }
    ASSERT_GT(enemies, 0);
    GameManager::instance->DestroyAllBot();
    s.frames(1);
    int explosions = 0;
    int zeros = 0;
    for (platform::Object* o : s.scene().objects()) {
        explosions += o->name() == "DeadEffect" ? 1 : 0;
        if (const auto* t = o->getComponent<platform::Text>(); t != nullptr && o->name() == "PointPopup") {
            zeros += t->text() == "0" ? 1 : 0;
        }
    }
    // At most ten effects of each kind are expected: 4 enemies give 4, while 12 would still give
    // 10.
    EXPECT_EQ(explosions, std::min(enemies, 10));
    EXPECT_EQ(zeros, std::min(enemies, 10)) << "they score nothing, and the pop-ups say so";
    EXPECT_EQ(GameManager::instance->playerPoint, 0);
}

TEST(BattleMusic, EveryBattleLoopsItsTuneAndFollowsTheMusicSwitch) {
    for (const char* scene : {"Map 4", "Endless"}) {
        // In the store 1 means that the music is off and 0 that it is on.
        Screens s(scene, [](SaveStore& store) { store.setInt(SaveKeys::numberMusic, 1); });
        s.frames(2);
        auto& music = only<ScreenMusic>(s);
        EXPECT_EQ(music.music.name, "music/battle") << scene;
        auto* source = music.object().getComponent<platform::SoundSource>();
        EXPECT_TRUE(source->isLooping()) << scene;
        EXPECT_TRUE(source->mute()) << scene;
        // The setting is changed while the battle runs, and one frame is enough for the source to
        // follow it without a reload.
        s.store().setInt(SaveKeys::numberMusic, 0);
        s.frames(1);
        EXPECT_FALSE(source->mute()) << scene;
    }
}

} // namespace
