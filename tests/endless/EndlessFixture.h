/*
 * Builds a small endless battle for tests and offers helpers to advance and inspect it. A test
 * calls start or startCounts once, which saves the picked level, creates the map, tanks'
 * surroundings and manager, and runs one frame. After that, seconds and until move time on, while
 * the lookup helpers search the scene afresh on each call. Before start, manager is null and the
 * scene lacks these objects.
 */
#pragma once

#include "battle/MainHouse.h"
#include "battle/MapGame.h"
#include "combat/Bot.h"
#include "combat/Player.h"
#include "content/BaseTemplates.h"
#include "content/BattleHud.h"
#include "content/BattleTemplates.h"
#include "content/EndlessScene.h"
#include "content/TankTemplates.h"
#include "endless/GameManagerEndLess.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

#include <array>
#include <string>
#include <vector>

/// An endless battle in the headless engine on a bare map (no tiles) with its six spawn points,
/// with the real templates and the endless manager made from `def`. Its set-up runs at the first
/// frame.
class EndlessFixture {
public:
    explicit EndlessFixture(std::uint32_t seed = 1) : t(platform::EngineConfig::Video::None, seed) {}

    SaveStore store() { return SaveStore(t.engine.prefs()); }

    GameManagerEndLess& start(const content::EndlessDef& def, int levelPicked = 0) {
        platform::Scene& s = t.scene();
        // Saved before the manager exists, so its set-up in the first frame can already read the
        // level.
        store().setInt(SaveKeys::levelPicked, levelPicked);
        buildMap();
        s.instantiate(content::soundBoardTemplate(false));
        s.instantiate(content::playerTemplate());
        s.instantiate(content::baseTemplate(), {glm::vec3(0.0f, -9.12f, 0.0f)});
        const content::BattleHud hud = content::buildBattleHud(s);
        manager = s.instantiate(content::endlessManagerTemplate(def, hud.enemiesLeft))
                      .getComponent<GameManagerEndLess>();
        // Runs the manager's set-up, so callers may check its lists and totals as soon as they get
        // the reference.
        t.frames(1);
        return *manager;
    }
    /// Counts only, arriving quickly, on a map with room for all.
    GameManagerEndLess& startCounts(std::array<int, 4> counts, int levelPicked = 0) {
        content::EndlessDef def;
        def.counts = counts;
        def.minWait = 0.1f;
        def.maxWait = 0.2f;
        return start(def, levelPicked);
    }

    std::vector<Bot*> bots() { return t.scene().findObjectsOfType<Bot>(); }
    bool allAppeared() {
        // An empty scene counts as not yet appeared; all_of alone would return true for it and end
        // a wait too early.
        const std::vector<Bot*> all = bots();
        return !all.empty() && std::all_of(all.begin(), all.end(), [](const Bot* b) { return !b->isClock; });
    }
    Player* player() { return t.scene().findObjectOfType<Player>(); }
    MainHouse* base() { return t.scene().findObjectOfType<MainHouse>(); }
    // Adding 0.5 rounds to the nearest frame at 60 per second: 1.2 s gives 72 frames even if the
    // product falls just short of 72.
    void seconds(double s) { t.frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool logged(const std::string& text) { return t.engine.log().contains(text); }
    template <class F> bool until(F done, double limit) {
        // The condition is tested before each frame and once more after the last, so a limit of
        // 5.0 allows 300 frames and still sees the result of the 300th. It runs once per test, so
        // it may record what it sees.
        for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
            if (done()) {
                return true;
            }
            t.frames(1);
        }
        return done();
    }

    testing_support::TestEngine t;
    // Points at a component owned by the scene in t, so it must not be used once that scene is
    // gone.
    GameManagerEndLess* manager = nullptr;

private:
    void buildMap() {
        platform::Scene& s = t.scene();
        auto& map = s.createObject("Map").addComponent<MapGame>();
        auto point = [&s](const char* name, glm::vec2 at) {
            platform::Object& o = s.createObject(name);
            o.transform().setPosition2(at);
            return o.handle();
        };
        map.playerSpawnPoint = point("player", {-2.04f, -9.0f});
        map.botSpwanPoint_1 = point("bot1", {-8.5f, 8.5f});
        map.botSpwanPoint_2 = point("bot2", {-5.5f, 8.5f});
        map.botSpwanPoint_3 = point("bot3", {3.5f, 8.5f});
        map.botSpwanPoint_4 = point("bot4", {5.5f, 8.5f});
        map.botSpwanPoint_5 = point("bot5", {8.5f, 8.5f});
    }
};
