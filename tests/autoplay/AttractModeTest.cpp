#include "screens/ScreenFixture.h"

#include "autoplay/AttractMode.h"
#include "autoplay/DemoPlayer.h"
#include "autoplay/KeyHands.h"
#include "battle/GameManager.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SoundSource.h"
#include "platform/Time.h"
#include "platform/sdk/OutsideServices.h"
#include "platform/sdk/SimulatedGameServices.h"
#include "platform/ui/Gui.h"
#include "save/SaveKeys.h"
#include "screens/PanelContinue.h"
#include "screens/ScreenMusic.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::ScreenFixture;

// What the player would find in a data folder: every row of every table of each database (read
// through its journal, in any order), and the bytes of any other file.
using FolderLook = std::map<std::string, std::vector<std::string>>;

bool isDatabase(const std::string& bytes) {
    return bytes.rfind(std::string("SQLite format 3\0", 16), 0) == 0;
}

int collectRow(void* out, int columns, char** values, char**) {
    std::string row;
    for (int c = 0; c < columns; ++c) {
        row += (values[c] ? values[c] : "NULL") + std::string("|");
    }
    static_cast<std::vector<std::string>*>(out)->push_back(row);
    return 0;
}

std::vector<std::string> rowsOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> tables;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT name FROM sqlite_master WHERE type = 'table'", collectRow, &tables,
                     nullptr) != SQLITE_OK) {
        rows.push_back("unreadable");
    }
    for (const std::string& table : tables) {
        std::vector<std::string> found;
        const std::string name = table.substr(0, table.size() - 1);
        sqlite3_exec(db, ("SELECT * FROM \"" + name + "\"").c_str(), collectRow, &found, nullptr);
        std::sort(found.begin(), found.end());
        for (const std::string& row : found) {
            rows.push_back(name + ": " + row);
        }
    }
    sqlite3_close(db);
    return rows;
}

FolderLook look(const std::filesystem::path& dir) {
    FolderLook seen;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        seen[name] = isDatabase(bytes) ? rowsOf(entry.path()) : std::vector<std::string>{bytes};
    }
    return seen;
}

bool demoCaptionShown(ScreenFixture& s) {
    const auto& labels = s.t.scene().service<platform::Gui>().labels();
    return std::any_of(labels.begin(), labels.end(),
                       [](const auto& label) { return label.text == autoplay::DemoPlayer::caption; });
}

bool inBattle(ScreenFixture& s) {
    return s.t.scene().name().rfind("Map ", 0) == 0;
}

// A player some way into the game, sound and music off, with a score on the leaderboard, back on
// the title and left alone there from now on.
struct PlayedTitle {
    PlayedTitle() {
        SaveStore store = s.store();
        store.setInt(SaveKeys::levelUnlock, 4);
        store.setInt(SaveKeys::levelPicked, 4);
        store.setInt(SaveKeys::coinUpgade, 345);
        store.setInt(SaveKeys::rateStar(1), 3);
        store.setInt(SaveKeys::deteleUpgade, 2);
        store.setInt(SaveKeys::numberSound, 1);
        store.setInt(SaveKeys::numberMusic, 1);
        store.setInt("level1", 1200);
        s.t.engine.services().gameServices().reportScore(1200, "board", {});
        s.open("Boot");
        // The analytics SDK and the sign-in are ready: a demo that reached them would be recorded.
        s.seconds(1.0);
        EXPECT_EQ(s.t.scene().name(), "Menu");
        before = look(s.t.engine.dataDir());
        EXPECT_TRUE(before.contains("analytics.sqlite3") && before.contains("leaderboard.sqlite3"));
    }
    /// Quiet title time until the demo's battle runs.
    void untilDemo() {
        s.seconds(20.5);
        ASSERT_TRUE(inBattle(s)) << "a demo after 20 quiet seconds, not " << s.t.scene().name();
        s.seconds(5.0);
        ASSERT_TRUE(inBattle(s));
    }
    /// The title has come back and run its first frames.
    void expectBackAsBefore() {
        s.t.frames(2);
        EXPECT_EQ(s.t.scene().name(), "Menu");
        EXPECT_FALSE(s.t.engine.apart()) << "the player's stores are back";
        EXPECT_EQ(s.t.engine.time().timeScale(), 1.0f) << "the title runs";
        EXPECT_TRUE(s.t.scene().findObjectsOfType<autoplay::DemoPlayer>().empty());
        EXPECT_EQ(look(s.t.engine.dataDir()), before);
    }

    ScreenFixture s;
    FolderLook before;
};

TEST(AttractMode, ADemoAfterTwentyQuietSecondsWithItsCaptionAndThePlayersSwitches) {
    PlayedTitle p;
    ScreenFixture& s = p.s;
    // A key at 15 s starts the count again.
    s.seconds(15.0);
    s.key("Left");
    s.seconds(15.0);
    EXPECT_EQ(s.t.scene().name(), "Menu") << "30 s on the title, but only 15 of them quiet";
    s.seconds(6.0);
    ASSERT_TRUE(inBattle(s)) << s.t.scene().name();
    s.seconds(10.0);
    EXPECT_TRUE(s.t.engine.apart());
    EXPECT_TRUE(demoCaptionShown(s));
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(GameManager::instance->isGameOver) << "still playing";
    EXPECT_EQ(GameManager::instance->modeGame, 2) << "a demo plays at Normal";
    const auto sources = s.t.scene().findObjectsOfType<platform::SoundSource>();
    ASSERT_FALSE(sources.empty());
    for (const platform::SoundSource* source : sources) {
        EXPECT_TRUE(source->mute()) << source->object().name()
                                    << " is heard, but the player turned sound off";
    }
}

// The tunes heard now: screens' music that loops and is not muted.
// Found in a real window: the title's leaderboard left open for 20 s had a demo battle start under it,
// its controls and caption drawn across the board. An outside screen pauses the title's count.
TEST(AttractMode, NoDemoStartsUnderTheLeaderboardAndTheCountGoesOnOnceItCloses) {
    PlayedTitle p;
    ScreenFixture& s = p.s;
    s.seconds(5.0);
    ASSERT_TRUE(s.tap("Rank"));
    s.t.frames(2);
    ASSERT_NE(s.t.engine.services().simulatedGameServices(), nullptr);
    ASSERT_TRUE(s.t.engine.services().simulatedGameServices()->showingLeaderboard());
    s.seconds(40.0);
    EXPECT_EQ(s.t.scene().name(), "Menu");
    EXPECT_TRUE(s.t.engine.services().simulatedGameServices()->showingLeaderboard());
    s.key("Escape");
    EXPECT_FALSE(s.t.engine.services().simulatedGameServices()->showingLeaderboard());
    s.seconds(19.0);
    EXPECT_EQ(s.t.scene().name(), "Menu") << "the count starts again from the key that closed it";
    s.seconds(1.5);
    EXPECT_TRUE(inBattle(s)) << s.t.scene().name();
}

std::vector<std::string> heardTunes(ScreenFixture& s) {
    std::vector<std::string> heard;
    for (const ScreenMusic* music : s.t.scene().findObjectsOfType<ScreenMusic>()) {
        const auto* source = music->object().getComponent<platform::SoundSource>();
        if (source && source->isLooping() && !source->mute()) {
            heard.push_back(music->music.name);
        }
    }
    return heard;
}

TEST(AttractMode, TheTitleTuneGivesWayToTheBattleTuneAndComesBack) {
    ScreenFixture s;
    s.open("Boot");
    s.seconds(1.0);
    const std::vector<std::string> title = heardTunes(s);
    ASSERT_EQ(title, std::vector<std::string>{"music/title"});
    s.seconds(25.0);
    ASSERT_TRUE(inBattle(s));
    EXPECT_EQ(heardTunes(s), std::vector<std::string>{"music/battle"});
    s.key("Return");
    s.t.frames(2);
    EXPECT_EQ(heardTunes(s), title);
}

// However a person comes back, the demo leaves nothing behind in the folder.
TEST(AttractMode, AKeyAButtonOrATouchEndsTheDemoAndTheFolderIsAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(platform::Input&, bool)>>> ways = {
        {"key", [](platform::Input& in, bool down) { in.pushKey("Return", down); }},
        // The battle's own pause key is answered there too, in the same frame.
        {"pause key", [](platform::Input& in, bool down) { in.pushKey("Escape", down); }},
        // Pressed by a person while the computer player holds it (Space to fire, an arrow to drive).
        {"key the computer player holds",
         [held = std::string()](platform::Input& in, bool down) mutable {
             for (std::string_view key : autoplay::KeyHands::keys) {
                 if (held.empty() && in.key(key)) {
                     held = key;
                 }
             }
             ASSERT_FALSE(held.empty()) << "the computer player holds no key";
             in.pushKey(held, down);
         }},
        {"button", [](platform::Input& in, bool down) { in.pushPadButton(platform::PadButton::A, down); }},
        {"touch",
         [](platform::Input& in, bool down) {
             in.pushTouch(0, down ? platform::TouchPhase::Began : platform::TouchPhase::Ended,
                          {90.0f, 60.0f});
         }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        PlayedTitle p;
        p.untilDemo();
        act(p.s.t.engine.input(), true);
        p.s.t.frames(1);
        act(p.s.t.engine.input(), false);
        p.s.t.frames(2);
        p.expectBackAsBefore();
    }
}

// A demo's battle ends with a short beat on the battle itself, then the title, which counts to the
// next demo: no continue offer, no result screen (nor its ads, rate prompt or leaderboard) between.
TEST(AttractMode, ADecidedDemoReturnsToTheTitleAfterABeatAndTheNextOneFollows) {
    struct Case {
        const char* end;
        std::function<void(GameManager&)> decide; ///< empty: the computer player plays it out
    };
    const std::vector<Case> cases = {
        {"won",
         [](GameManager& m) {
             m.totalBots = 0;
             m.checkGameOver();
         }},
        {"base lost", [](GameManager& m) { m.baseDestroyed(1); }},
        {"lives lost",
         [](GameManager& m) {
             m.playerLive = 1;
             m.playerDied();
         }},
        {"played out", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        PlayedTitle p;
        ScreenFixture& s = p.s;
        p.untilDemo();
        ASSERT_TRUE(GameManager::instance);
        if (c.decide) {
            c.decide(*GameManager::instance);
        }
        bool offered = false;
        bool resultShown = false;
        bool decided = false;
        double beat = 0.0;
        const int frameCap = 60 * 60 * 8;
        for (int f = 0; f < frameCap && s.t.scene().name() != "Menu"; ++f) {
            if (const GameManager* m = GameManager::instance.get(); m && m->isGameOver) {
                decided = true;
            }
            if (decided) {
                beat += s.t.engine.time().deltaTime();
            }
            s.t.frames(1);
            offered = offered || !s.t.scene().findObjectsOfType<PanelContinue>().empty() ||
                      s.t.engine.time().timeScale() == 0.0f;
            resultShown = resultShown || s.t.scene().name() == "GameOver";
        }
        EXPECT_TRUE(decided) << "the demo ran to the end of its battle";
        EXPECT_FALSE(offered) << "a demo offers no continue";
        EXPECT_FALSE(resultShown);
        EXPECT_GE(beat, 1.0) << "the end of the battle is seen";
        EXPECT_LT(beat, autoplay::DemoPlayer::resultDelay);
        p.expectBackAsBefore();
        s.seconds(20.5);
        EXPECT_TRUE(inBattle(s)) << "the title's count started again: " << s.t.scene().name();
    }
}

} // namespace
