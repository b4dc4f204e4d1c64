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
    explicit Battle(const std::function<void(platform::Prefs&)>& beforeBoot = {})
        : Battle({1280, 720}, beforeBoot) {}
    Battle(glm::ivec2 window, const std::function<void(platform::Prefs&)>& beforeBoot = {},
           platform::EngineConfig::Video video = platform::EngineConfig::Video::None)
        : engine(configFor(dir.path(), window, video)) {
        if (beforeBoot) {
            beforeBoot(engine.prefs());
        }
        content::GameStart start;
        start.level = 1;
        content::registerGameScenes(engine, start);
        engine.loadSceneNow("Boot");
        frames(3);
    }

    static platform::EngineConfig configFor(const std::filesystem::path& data, glm::ivec2 window,
                                            platform::EngineConfig::Video video) {
        platform::EngineConfig c = TestEngine::makeConfig(data, video, 1);
        c.windowWidth = window.x;
        c.windowHeight = window.y;
        c.narrowestAspect = content::narrowestAspect;
        return c;
    }

    platform::Scene& scene() { return engine.scene(); }
    void frames(int n) { engine.stepFrames(n); }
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
        engine.input().pushTouch(0, phase, at);
        frames(1);
    }
    void key(const std::string& name, bool down) {
        engine.input().pushKey(name, down);
        frames(1);
    }

    TempDir dir;
    platform::Engine engine;
};

} // namespace testing_support
