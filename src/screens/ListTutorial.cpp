#include "screens/ListTutorial.h"

#include "battle/Brick.h"
#include "battle/GameManager.h"
#include "battle/Itiem.h"
#include "battle/Rock.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"

#include <string>

namespace {

constexpr double noticeSeconds = 2.0;

} // namespace

void ListTutorial::onFirstTick() {
    instance = platform::handleOf(this);
    startSequence(level1());
    startSequence(level2());
    if (guided(2)) {
        // In level 2 the pointer leads to the power-up item first.
        if (Itiem* item = scene().findObjectOfType<Itiem>()) {
            listTt.push_back(item->object().handle());
        }
    }
}

bool ListTutorial::guided(int level) const {
    const SaveStore store(engine().prefs());
    return store.getInt(SaveKeys::levelPicked, 0) == level && store.getInt(SaveKeys::levelUnlock, 0) == level;
}

// The walls are collected a pass a frame until a pass finds no next name: the list is then complete
// whatever else the map holds, and no frame after that searches the scene again.
platform::Sequence ListTutorial::level1() {
    if (!guided(1)) {
        co_return;
    }
    co_await platform::wait(0.0);
    while (collect<Brick>("go_gank-")) {
        co_await platform::wait(0.0);
    }
    showGuide();
}

platform::Sequence ListTutorial::level2() {
    if (!guided(2)) {
        co_return;
    }
    co_await platform::wait(0.0);
    while (collect<Rock>("Rock_")) {
        co_await platform::wait(0.0);
    }
    if (GameManager* manager = GameManager::instance.get()) {
        manager->GenGameItiemLevel2();
    }
    showGuide();
}

template <class Wall> bool ListTutorial::collect(std::string_view prefix) {
    const int before = count;
    for (Wall* wall : scene().findObjectsOfType<Wall>()) {
        // Recomputed after every hit, so one pass collects several walls that come in order.
        if (wall->object().name() == std::string(prefix) + std::to_string(count + 1)) {
            listTt.push_back(wall->object().handle());
            ++count;
        }
    }
    return count > before;
}

void ListTutorial::showGuide() {
    if (listTt.empty()) {
        engine().log().warn("Tutorial: this level has no named walls to point at");
        return;
    }
    if (tutorial) {
        tutorial->setActive(true);
    }
    if (txtNotify) {
        txtNotify->setActive(true);
        if (auto* anim = txtNotify->getComponent<platform::Animator>()) {
            anim->setInteger("int", 1);
        }
    }
    startSequence(takeNoticeDown());
}

platform::Sequence ListTutorial::takeNoticeDown() {
    co_await platform::wait(noticeSeconds);
    if (txtNotify) {
        if (auto* anim = txtNotify->getComponent<platform::Animator>()) {
            anim->setInteger("int", 0);
        }
    }
}
