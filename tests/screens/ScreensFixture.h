#pragma once

#include "support/TestEngine.h"

#include "content/GameScenes.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/UiInput.h"
#include "save/SaveStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

/// The game's own scenes in a fresh data folder, started as the command line would: `--level n`
/// (a battle scene) or a first scene by name. `beforeBoot` may write the store first.
struct Screens {
    explicit Screens(int level, const std::function<void(SaveStore&)>& beforeBoot = {})
        : engine(TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 1)) {
        content::GameStart start;
        start.level = level;
        boot(start, beforeBoot);
    }
    Screens(const std::string& firstScene, const std::function<void(SaveStore&)>& beforeBoot)
        : engine(TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 1)) {
        content::GameStart start;
        start.firstScene = firstScene;
        boot(start, beforeBoot);
    }

    void boot(const content::GameStart& start, const std::function<void(SaveStore&)>& beforeBoot) {
        if (beforeBoot) {
            SaveStore s(engine.prefs());
            beforeBoot(s);
        }
        content::registerGameScenes(engine, start);
        engine.loadSceneNow("Boot");
        frames(2);
    }

    platform::Scene& scene() { return engine.scene(); }
    void frames(int n) { engine.stepFrames(n); }
    /// Frames for `s` seconds at the 60-frames-a-second target.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    SaveStore store() { return SaveStore(engine.prefs()); }
    float timeScale() { return engine.time().timeScale(); }
    bool logged(const std::string& text) { return engine.log().contains(text); }
    platform::Object* find(const std::string& name) { return scene().find(name); }
    /// Taps a button by name, as a script does; the frame that takes the tap runs.
    bool tap(const std::string& name) {
        platform::Object* o = find(name);
        const bool landed = o != nullptr && platform::uiTap(scene(), *o);
        frames(1);
        return landed;
    }
    void key(const std::string& name) {
        engine.input().pushKey(name, true);
        frames(1);
        engine.input().pushKey(name, false);
        frames(1);
    }

    TempDir dir;
    platform::Engine engine;
};

} // namespace testing_support
