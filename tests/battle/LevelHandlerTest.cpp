/*
 * Runs the persistent level handler inside a test engine and reads its table back through the
 * per-difficulty target functions. Override files go into the engine's data folder first; loading
 * the boot scene creates the handler, and the first tick fills the static table. The tests then
 * check which source each level came from, what was logged, and that a second handler leaves the
 * first table alone. That table is static, so it outlives a single test's engine.
 */
#include "battle/LevelHandler.h"
#include "battle/LevelTable.h"
#include "battle/LevelTargets.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

using platform::Object;
using platform::Scene;
using testing_support::TestEngine;

namespace {

using Counts = std::array<int, 4>;

// Takes the level as players count it, from 1, and passes the reader the index from 0: level 12 is
// read at index 11.
Counts readCounts(int (*reader)(int, int), int level) {
    Counts counts{};
    for (int i = 0; i < 4; ++i) {
        counts[static_cast<std::size_t>(i)] = reader(level - 1, i);
    }
    return counts;
}

// Adds up the four enemy types of one level, which gives a single number to compare difficulties
// by.
int total(int (*reader)(int, int), int level) {
    const Counts c = readCounts(reader, level);
    return c[0] + c[1] + c[2] + c[3];
}

/// The boot scene holds the persistent handler; "Map 1" carries a copy, as a level scene built
/// from a template that includes one would.
class LevelHandlerTest : public ::testing::Test {
protected:
    LevelHandlerTest() {
        t.engine.registerScene("Boot",
                               [](Scene& s) { s.createObject("LevelHandler").addComponent<LevelHandler>(); });
        t.engine.registerScene("Map 1", [](Scene& s) {
            s.createObject("copy").addComponent<LevelHandler>();
            s.createObject("map");
        });
    }

    // Has an effect only before the handler's first tick, since the table is built once then.
    void writeOverride(int level, const std::string& text) {
        std::ofstream(LevelTable::overridePath(t.engine.dataDir(), level), std::ios::binary) << text;
    }

    // A failed ASSERT leaves only this function, not the test that called it.
    void boot() {
        ASSERT_TRUE(t.engine.loadSceneNow("Boot"));
        t.frames(1);
        ASSERT_TRUE(LevelHandler::instance);
    }

    /// Lines of the loader about a level it could not fully read.
    int badLevelLines() {
        int lines = 0;
        for (const std::string& line : t.engine.log().lines()) {
            // Both ends are matched so that lines about an override being set aside, which also
            // start with "Level ", are not counted.
            lines += line.starts_with("Level ") && line.ends_with("sends no enemies") ? 1 : 0;
        }
        return lines;
    }

    TestEngine t;
};

TEST_F(LevelHandlerTest, LoadsEveryLevelAtFirstTickWithOverridesFirst) {
    // The line breaks inside the arrays and the digits written as strings are deliberate: the
    // counts below must come out the same as from plain numbers on one line.
    writeOverride(12, "{\"Easy\": [7, 0,\r\n 0, 1],\r\n \"Hard\": [\"0\", \"0\", \"7\", \"3\"]}\r\n");
    ASSERT_TRUE(t.engine.loadSceneNow("Boot"));
    ASSERT_TRUE(LevelHandler::instance);
    LevelHandler& handler = *LevelHandler::instance;
    EXPECT_TRUE(handler.section1LevelList.empty()) << "nothing is loaded before the first tick";
    t.frames(1);

    ASSERT_EQ(LevelHandler::jsonMapList.size(), 95u);
    EXPECT_EQ(readCounts(LevelTargets::getTargetEasy, 12), (Counts{7, 0, 0, 1}));
    EXPECT_EQ(readCounts(LevelTargets::getTargetNormal, 12), (Counts{0, 0, 0, 0}));
    EXPECT_EQ(readCounts(LevelTargets::getTargetHard, 12), (Counts{0, 0, 7, 3}));
    EXPECT_FALSE(handler.section1LevelList[11].has_value())
        << "the resource of an overridden level stays unloaded";
    // The stored text is the file with its line breaks removed and nothing else changed: the space
    // that began each continued line stays, so "0,\r\n 0" becomes "0, 0".
    EXPECT_EQ(handler.section1LevelListText[11], R"({"Easy": [7, 0, 0, 1], "Hard": ["0", "0", "7", "3"]})");
    EXPECT_TRUE(handler.section1LevelList[10].has_value());
    EXPECT_EQ(handler.currentLevelList, handler.section1LevelList);
    EXPECT_EQ(handler.currentLevelListText, handler.section1LevelListText);
    EXPECT_FALSE(t.engine.log().contains("Level 12:")) << "a missing \"Normal\" is not a fault";

    // Every other level reads as its shipped file says.
    const auto shipped = t.engine.resources().loadText("Level/lv1_1");
    ASSERT_TRUE(shipped);
    // Parses the shipped text separately from the table, so the loop compares the table with the
    // source and not with itself.
    const platform::Json level1 = handler.ProcessInboundData(*shipped);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LevelTargets::getTargetNormal(0, i),
                  level1["Normal"].at(static_cast<std::size_t>(i)).asInt());
    }
}

TEST_F(LevelHandlerTest, ALaterCopyRemovesItselfAndTheFirstTableStays) {
    writeOverride(1, R"({"Easy": [1, 0, 0, 0], "Hard": [2, 0, 0, 0]})");
    boot();
    const platform::Handle<LevelHandler> first = LevelHandler::instance;

    // An override written during the run counts only from the next run.
    writeOverride(1, R"({"Easy": [9, 9, 9, 9], "Hard": [9, 9, 9, 9]})");
    t.engine.loadScene("Map 1");
    t.frames(2);
    ASSERT_EQ(t.scene().name(), "Map 1");
    // Finding "map" proves the new scene was really built, so the missing "copy" below means it
    // was removed and not that it was never made.
    EXPECT_NE(t.scene().find("map"), nullptr);
    EXPECT_EQ(t.scene().find("copy"), nullptr);
    // The one handler left is the boot scene's, which has survived the scene change.
    EXPECT_EQ(t.scene().findObjectsOfType<LevelHandler>().size(), 1u);
    EXPECT_TRUE(first);
    EXPECT_TRUE(LevelHandler::instance == first);
    EXPECT_EQ(readCounts(LevelTargets::getTargetEasy, 1), (Counts{1, 0, 0, 0}));
    EXPECT_EQ(readCounts(LevelTargets::getTargetHard, 1), (Counts{2, 0, 0, 0}));
}

// A broken override gives way to the shipped level, with one line each; the game goes on.
TEST_F(LevelHandlerTest, OneLinePerBadOverrideAndTheShippedLevelPlays) {
    // Three different faults: an empty file, a fraction together with a short array, and a file of
    // 10,485,760 spaces.
    writeOverride(5, "");
    writeOverride(6, R"({"Easy": [1, 1.5, 1, 1], "Hard": [2, 2, 2]})");
    std::ofstream(LevelTable::overridePath(t.engine.dataDir(), 7), std::ios::binary)
        << std::string(10 << 20, ' ');
    boot();
    for (int level : {5, 6, 7}) {
        SCOPED_TRACE(level);
        const auto shipped = t.engine.resources().loadText(LevelTable::resourceName(level));
        ASSERT_TRUE(shipped);
        const platform::Json document = LevelTable::parse(*shipped);
        for (int i = 0; i < 4; ++i) {
            // Compares with the shipped text parsed here, so the check holds whatever numbers the
            // level files contain.
            EXPECT_EQ(LevelTargets::getTargetHard(level - 1, i),
                      LevelTable::count(document, LevelTable::hard, i));
        }
        EXPECT_TRUE(t.engine.log().contains("Level " + std::to_string(level) + ": override file lv1_" +
                                            std::to_string(level) + ".txt set aside"));
    }
    // The shipped text replaces the override before the level is judged, so no level is reported
    // as sending no enemies.
    EXPECT_EQ(badLevelLines(), 0);
}

// The battle reads index -1 when no level was ever picked, and a test or a scene may read before
// the table exists.
TEST(LevelTargetsTest, IndexesOutsideTheTableGiveZero) {
    // The table is static and may still be filled by an earlier test, so it is emptied to get the
    // state before loading.
    LevelHandler::jsonMapList.clear();
    EXPECT_EQ(LevelTargets::getTargetEasy(0, 0), 0);
    LevelHandler::jsonMapList.assign(95, platform::Json::parse(R"({"Easy": [1,1,1,1], "Hard": [1,1,1,1]})"));
    // With 95 entries the valid indexes are 0 to 94, so 95 is the first one past the end.
    for (int level : {-1, 95, 1000}) {
        EXPECT_EQ(LevelTargets::getTargetEasy(level, 0), 0);
        EXPECT_EQ(LevelTargets::getTargetNormal(level, 0), 0);
        EXPECT_EQ(LevelTargets::getTargetHard(level, 0), 0);
    }
    // The last valid cell, level index 94 and type 3, still reads 1, while type 4 is one past the
    // end and reads 0. This shows the bounds are exact and not merely strict.
    EXPECT_EQ(LevelTargets::getTargetHard(94, 3), 1);
    EXPECT_EQ(LevelTargets::getTargetHard(94, 4), 0);
    // Leaves no made-up levels in the static table for tests that run later.
    LevelHandler::jsonMapList.clear();
}

TEST_F(LevelHandlerTest, ReadTextFileAndProcessInboundData) {
    boot();
    const LevelHandler& handler = *LevelHandler::instance;
    const auto file = t.engine.dataDir() / "lines.txt";
    std::ofstream(file, std::ios::binary) << "{\"Easy\":\n[1,\n2]}\n";
    EXPECT_EQ(handler.readTextFile(file), "{\"Easy\":[1,2]}");
    // Here a missing file reads as empty text, whereas LevelTable::readTextFile returns no value
    // for it.
    EXPECT_EQ(handler.readTextFile(t.engine.dataDir() / "none.txt"), "");
    EXPECT_EQ(handler.ProcessInboundData(handler.readTextFile(file))["Easy"].at(1).asInt(), 2);
    // Text that does not parse gives an absent document and no exception.
    EXPECT_TRUE(handler.ProcessInboundData("{").isAbsent());
}

// The shipped levels load clean through the real path and make a difficulty curve.
TEST_F(LevelHandlerTest, ShippedLevelsAreCleanAndGetHarder) {
    boot();
    EXPECT_EQ(badLevelLines(), 0) << "no shipped level may be faulty";
    for (int level = 1; level <= 95; ++level) {
        SCOPED_TRACE(level);
        // Within a level each difficulty must send strictly more enemies than the one below. From
        // level to level only the Hard total is compared, and it may stay equal but not drop.
        EXPECT_LT(total(LevelTargets::getTargetEasy, level), total(LevelTargets::getTargetNormal, level));
        EXPECT_LT(total(LevelTargets::getTargetNormal, level), total(LevelTargets::getTargetHard, level));
        if (level > 1) {
            EXPECT_GE(total(LevelTargets::getTargetHard, level),
                      total(LevelTargets::getTargetHard, level - 1));
        }
    }
    EXPECT_LE(total(LevelTargets::getTargetEasy, 1), 8);
    EXPECT_EQ(LevelTargets::getTargetEasy(0, 3), 0) << "level 1 sends no armoured tank at Easy";
    EXPECT_GE(total(LevelTargets::getTargetHard, 95), 60);
    // On the last level the fourth enemy type must outnumber the first at Hard, so the mix gets
    // tougher as well as larger.
    EXPECT_GT(LevelTargets::getTargetHard(94, 3), LevelTargets::getTargetHard(94, 0));
}

} // namespace
