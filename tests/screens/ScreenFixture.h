#pragma once

#include "support/TestEngine.h"

#include "content/GameScenes.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/UiInput.h"
#include "save/SaveStore.h"

#include <gtest/gtest.h>
#include <string>

namespace testing_support {

/// The game's real scenes in a headless engine with a fresh store.
struct ScreenFixture {
    ScreenFixture() { content::registerGameScenes(t.engine, {}); }

    void open(const std::string& scene) {
        ASSERT_TRUE(t.engine.loadSceneNow(scene));
        t.frames(1);
    }
    SaveStore store() { return SaveStore(t.engine.prefs()); }
    platform::Object* find(const std::string& name) { return t.scene().find(name); }
    platform::Object* findAny(const std::string& name) { return t.scene().findIncludingInactive(name); }
    bool tap(const std::string& name) {
        platform::Object* o = find(name);
        return o && platform::uiTap(t.scene(), *o);
    }
    /// A key pressed for one frame, then released.
    void key(const std::string& name) {
        t.engine.input().pushKey(name, true);
        t.frames(1);
        t.engine.input().pushKey(name, false);
        t.frames(1);
    }
    /// Frames that cover `seconds` at the current frame-rate target.
    void seconds(double s) { t.frames(static_cast<int>(s * t.engine.time().targetFrameRate() + 0.5)); }

    TestEngine t;
};

} // namespace testing_support
