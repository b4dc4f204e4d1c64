#pragma once

#include "battle/GameManager.h"
#include "battle/Itiem.h"
#include "battle/LevelHandler.h"
#include "battle/LevelTable.h"
#include "battle/MainHouse.h"
#include "battle/MapGame.h"
#include "combat/Bot.h"
#include "combat/Player.h"
#include "content/BaseTemplates.h"
#include "content/BattleHud.h"
#include "content/BattleTemplates.h"
#include "content/TankTemplates.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

/// A campaign battle in the headless engine: the level data loaded from override files written
/// into the data folder, a bare map (no tiles) with its six spawn points, and the real templates of
/// the parts a test asks for. Spawn points sit off the base's and the player's lines, so a fresh
/// enemy looking down sees neither.
class BattleFixture {
public:
    using Counts = std::array<int, 4>;

    struct Parts {
        bool player = true;
        bool base = true;
        bool board = true;
    };

    /// Values set on the manager in the scene, before its set-up runs.
    std::function<void(GameManager&)> sceneValues;

    explicit BattleFixture(std::uint32_t seed = 1) : t(platform::EngineConfig::Video::None, seed) {}

    /// The Easy, Normal and Hard counts of level n, as its override file gives them.
    void writeLevel(int level, Counts easy, Counts normal, Counts hard) {
        std::ofstream(LevelTable::overridePath(t.dir.path(), level), std::ios::binary)
            << R"({"Easy": )" << list(easy) << R"(, "Normal": )" << list(normal) << R"(, "Hard": )"
            << list(hard) << "}";
    }
    /// The same counts at every difficulty.
    void writeLevel(int level, Counts counts) { writeLevel(level, counts, counts, counts); }

    SaveStore store() { return SaveStore(t.engine.prefs()); }

    /// Loads the level table, writes the picked level and difficulty, and builds the battle; the
    /// manager is made last, so its set-up finds everything else.
    GameManager& start(int level, int mode, Parts parts) {
        platform::Scene& s = t.scene();
        s.createObject("LevelHandler").addComponent<LevelHandler>();
        t.frames(1);
        store().setInt(SaveKeys::levelPicked, level);
        store().setInt(SaveKeys::modeGame, mode);
        buildMap();
        if (parts.board) {
            s.instantiate(content::soundBoardTemplate(false));
        }
        if (parts.player) {
            s.instantiate(content::playerTemplate());
        }
        if (parts.base) {
            s.instantiate(content::baseTemplate(), {glm::vec3(0.0f, -9.12f, 0.0f)});
        }
        const content::BattleHud hud = content::buildBattleHud(s);
        startTime = t.engine.time().time();
        const platform::Template made = content::battleManagerTemplate(hud.enemiesLeft);
        platform::Object& o = s.instantiate([&](platform::Object& obj) {
            made(obj);
            if (sceneValues) {
                sceneValues(*obj.getComponent<GameManager>());
            }
        });
        manager = o.getComponent<GameManager>();
        return *manager;
    }
    GameManager& start(int level, int mode = 2) { return start(level, mode, Parts{}); }

    /// A battle that goes on with nothing happening in it: its one enemy is a stand-in that never
    /// moves, fires or dies (a battle with no enemy at all is won at once).
    GameManager& startQuiet(int level, Parts parts) {
        writeLevel(level, {1, 0, 0, 0});
        sceneValues = [](GameManager& m) {
            m._listBot[0] = [](platform::Object& o) { o.setName("StandIn"); };
        };
        return start(level, 2, parts);
    }

    std::vector<Bot*> bots() { return t.scene().findObjectsOfType<Bot>(); }
    int botsOfType(int type) {
        int n = 0;
        for (Bot* b : bots()) {
            n += b->botType == type ? 1 : 0;
        }
        return n;
    }
    /// A tank has appeared once it has found the manager and is no longer frozen for its entrance.
    static bool appeared(const Bot* bot) { return bot->gameManager && !bot->isClock; }
    bool allAppeared() {
        const std::vector<Bot*> all = bots();
        return !all.empty() &&
               std::all_of(all.begin(), all.end(), [](const Bot* bot) { return appeared(bot); });
    }
    Player* player() { return t.scene().findObjectOfType<Player>(); }
    MainHouse* base() { return t.scene().findObjectOfType<MainHouse>(); }
    Itiem* item() { return manager->itiem_.get(); }

    /// Seconds of scaled time since the manager was made.
    double elapsed() { return t.engine.time().time() - startTime; }
    void seconds(double s) { t.frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool logged(const std::string& text) { return t.engine.log().contains(text); }

    /// Steps frames until `done` holds or `limit` seconds pass; false on the limit.
    template <class F> bool until(F done, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
            if (done()) {
                return true;
            }
            t.frames(1);
        }
        return done();
    }

    testing_support::TestEngine t;
    GameManager* manager = nullptr;
    double startTime = 0.0;

private:
    static std::string list(Counts c) {
        return "[" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
               std::to_string(c[3]) + "]";
    }

    void buildMap() {
        platform::Scene& s = t.scene();
        platform::Object& mapObject = s.createObject("Map");
        auto& map = mapObject.addComponent<MapGame>();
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
