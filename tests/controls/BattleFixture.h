#pragma once

#include "support/TestEngine.h"

#include "battle/GameManager.h"
#include "combat/Player.h"
#include "content/GameScenes.h"
#include "controls/Controller.h"
#include "controls/VirtureJoyStick.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

/// Level 1 as the game starts it from the command line: boot, then "Map 1" with the battle and its
/// controls, in a fresh data folder. `beforeBoot` may write preferences first (item stock).
struct Battle {
    explicit Battle(const std::function<void(platform::Prefs&)>& beforeBoot = {}) {
        if (beforeBoot) {
            beforeBoot(t.engine.prefs());
        }
        content::GameStart start;
        start.level = 1;
        content::registerGameScenes(t.engine, start);
        t.engine.loadSceneNow("Boot");
        t.frames(3);
    }

    platform::Scene& scene() { return t.scene(); }
    void frames(int n) { t.frames(n); }
    /// Steps frames until the player's tank has come onto the map (it appears a second after start).
    void untilPlayerIn() { frames(75); }

    platform::Object& ui(const std::string& name) {
        platform::Object* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Controller& controller() { return *Controller::instance; }
    GameManager& manager() { return *scene().findObjectOfType<GameManager>(); }
    Player& player() { return *scene().findObjectOfType<Player>(); }
    VirtureJoyStick& stick() { return *scene().findObjectOfType<VirtureJoyStick>(); }

    /// A screen point on the pad, as a fraction of its half size from its centre (y up).
    glm::vec2 onPad(glm::vec2 fraction) {
        const platform::Rect r = ui("JoyStick").getComponent<platform::RectTransform>()->screenRect();
        return r.center() + fraction * r.size() * 0.5f;
    }
    /// The first finger (the mouse on desktop) goes down, moves or lifts; the frame that takes it runs.
    void touch(platform::TouchPhase phase, glm::vec2 at) {
        t.engine.input().pushTouch(0, phase, at);
        frames(1);
    }
    void key(const std::string& name, bool down) {
        t.engine.input().pushKey(name, down);
        frames(1);
    }

    TestEngine t;
};

} // namespace testing_support
