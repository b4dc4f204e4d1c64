/*
 * Swaps the base's ring between brick and rock and handles the base's fall. createRockWall turns
 * the current ring to rock and onFrame counts its time; when that runs out, the ring is destroyed
 * and a fresh one instantiated. Explore sets isExplore first, so a repeated hit does nothing, then
 * stores the cause and reports to the battle manager.
 */
#include "battle/MainHouse.h"

#include "battle/MainHouseWall.h"
#include "battle/MapGame.h"
#include "combat/BattleManager.h"
#include "combat/SoundManager.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"

void MainHouse::onCreate() {
    handleMessage("Explore", [this] { Explore(); });
}

void MainHouse::onFirstTick() {
    instance = platform::handleOf(this);
    timeLiveRockWall = 12.0f;
    map = platform::handleOf(scene().findObjectOfType<MapGame>());
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    BattleManager::find(gameManager, scene());
    anim = platform::handleOf(object().getComponent<platform::Animator>());
    if (anim) {
        anim->setBool("isShooted", false);
    }
    createBrickWall();
}

void MainHouse::createBrickWall() {
    if (!wall) {
        return;
    }
    platform::Object& ring = scene().instantiate(wall, {transform().position(), transform().localRotation()});
    wall_ = platform::handleOf(ring.getComponent<MainHouseWall>());
}

void MainHouse::createRockWall() {
    // Restarting the count gives a second armour its full time: taken 8 s into the first, it keeps
    // the rock until 20 s.
    timeLiveCounter = 0.0f;
    isRockBuilded = true;
    if (MainHouseWall* ring = wall_.get()) {
        ring->makeRockwall(ring->transform().position2());
    }
}

void MainHouse::onFrame() {
    if (!isRockBuilded) {
        return;
    }
    // Frame time, so the rock ring's 12 seconds stand still while the game is paused.
    timeLiveCounter += time().deltaTime();
    if (timeLiveCounter >= timeLiveRockWall) {
        isRockBuilded = false;
        if (MainHouseWall* ring = wall_.get()) {
            ring->DestroyWall();
        }
        // The new ring makes its brick group on its own first tick, so bricks lost before the
        // armour are back.
        createBrickWall();
    }
}

void MainHouse::Explore() {
    BattleManager* manager = BattleManager::find(gameManager, scene());
    if (isExplore || (manager != nullptr && manager->isGameOverStatus())) {
        return;
    }
    isExplore = true;
    if (anim) {
        anim->setBool("isShooted", true);
    }
    if (explore_effect) {
        scene().instantiate(explore_effect, {transform().position(), transform().localRotation()});
    }
    if (soundManager) {
        soundManager->PlayMainHouseExploreSound();
    }
    // The cause must be stored before baseDestroyed, which counts on it; the count goes up first
    // too, so the first fall reports 1.
    SaveStore(engine().prefs()).setString(SaveKeys::modeDie, SaveKeys::dieHouse);
    ++numberGameOver;
    if (manager != nullptr) {
        manager->baseDestroyed(numberGameOver);
    }
}

void MainHouse::bonusWatchVideo() {
    if (anim) {
        anim->setBool("isShooted", false);
    }
    createRockWall();
}
