/*
 * Checks how level data is chosen, parsed and reported, without an engine. Each test puts override
 * files and built-in texts in a LevelFixture, loads the whole table, and compares the four counts
 * per difficulty and the log lines with what is expected. One shared list of spoiled texts is used
 * twice: once with no built-in text behind it, to see what is salvaged, and once with one, to see
 * which source wins. The remaining tests cover indexes out of range and the reading of text files.
 */
#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Counts = LevelFixture::Counts;

// Inheriting from both lets tests use the fixture's members directly. GoogleTest builds a new
// object for each test, so files, resources and log start fresh.
class LevelTableTest : public ::testing::Test, public LevelFixture {};

TEST_F(LevelTableTest, OverrideFileBeatsTheResourceWhichIsNotLoaded) {
    writeOverride(12, R"({"Easy": [7, 0, 0, 1], "Normal": [0, 7, 0, 2], "Hard": [0, 0, 7, 3]})");
    const auto table = load();
    EXPECT_EQ(counts(table, 12, "Easy"), (Counts{7, 0, 0, 1}));
    EXPECT_EQ(counts(table, 12, "Normal"), (Counts{0, 7, 0, 2}));
    EXPECT_EQ(counts(table, 12, "Hard"), (Counts{0, 0, 7, 3}));
    // Level 11 has no override, so it shows the fixture's built-in numbers and proves that the
    // override touched level 12 alone.
    EXPECT_EQ(counts(table, 11, "Easy"), (Counts{1, 2, 3, 4}));
    // The override must stop the request itself, not just win afterwards; the next line shows that
    // the loader does ask for a level without one.
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "Level/lv1_12"), 0);
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "Level/lv1_11"), 1);
    EXPECT_TRUE(log.lines().empty());
}

// The same level written in several shapes must give the same counts.
TEST_F(LevelTableTest, LayoutsOfOneLevelParseAlike) {
    // Each text must read as Easy 3, 1, 0, 2, Normal all 2 and Hard all 4. Digit strings may carry
    // spaces or a plus sign, so " 1 " is 1 and "+0" is 0, and the fifth element 99 is ignored.
    const std::vector<std::pair<const char*, std::string>> layouts = {
        {"one line", R"({"Easy": [3, 1, 0, 2], "Hard": [4, 4, 4, 4], "Normal": [2, 2, 2, 2]})"},
        {"several lines",
         "{\n  \"Easy\": [3, 1,\n 0, 2],\n  \"Hard\": [4, 4, 4, 4],\n  \"Normal\": [2,2,2,2]\n}\n"},
        {"CRLF", "{\r\n\"Easy\": [3, 1, 0, 2],\r\n\"Hard\": [4, 4, 4, 4],\r\n\"Normal\": [2,2,2,2]\r\n}\r\n"},
        {"BOM and CRLF",
         "\xEF\xBB\xBF{\r\n\"Easy\": [3,1,0,2],\r\n\"Hard\": [4,4,4,4], \"Normal\": [2,2,2,2]}"},
        {"digit strings",
         R"({"Easy": ["3", " 1 ", "+0", "2"], "Hard": ["4", 4, "4", 4], "Normal": [2,"2",2,"2"]})"},
        // Lines are joined with nothing between them, so a break inside a string joins its halves.
        {"break inside a string",
         "{\"Easy\": [\"3\", 1, 0, \"\n2\"], \"Hard\": [4,4,4,4], \"Normal\": [2,2,2,2]}"},
        {"extra members and elements",
         R"({"Easy": [3,1,0,2,99], "Hard": [4,4,4,4], "Normal": [2,2,2,2], "x": 1})"},
    };
    for (std::size_t k = 0; k < layouts.size(); ++k) {
        // Layout k becomes the override of level k + 1, so one load covers the whole list.
        writeOverride(static_cast<int>(k) + 1, layouts[k].second);
    }
    const auto table = load();
    for (std::size_t k = 0; k < layouts.size(); ++k) {
        SCOPED_TRACE(layouts[k].first);
        const int level = static_cast<int>(k) + 1;
        EXPECT_EQ(counts(table, level, "Easy"), (Counts{3, 1, 0, 2}));
        EXPECT_EQ(counts(table, level, "Normal"), (Counts{2, 2, 2, 2}));
        EXPECT_EQ(counts(table, level, "Hard"), (Counts{4, 4, 4, 4}));
        // These variants are accepted silently; a logged line would mean that one was treated as a
        // fault.
        EXPECT_EQ(linesAbout(level), 0);
    }
}

TEST_F(LevelTableTest, AbsentNormalSendsNoEnemiesAtNormalAndIsNoError) {
    // Only "Normal" may be left out without a log line; the bad cases below show that a missing
    // "Easy" or "Hard" is reported.
    resources["Level/lv1_3"] = R"({"Easy": [5, 0, 0, 0], "Hard": [0, 0, 0, 9]})";
    const auto table = load();
    EXPECT_EQ(counts(table, 3, "Easy"), (Counts{5, 0, 0, 0}));
    EXPECT_EQ(counts(table, 3, "Normal"), (Counts{0, 0, 0, 0}));
    EXPECT_EQ(counts(table, 3, "Hard"), (Counts{0, 0, 0, 9}));
    EXPECT_TRUE(log.lines().empty());
}

// Each case spoils level 12 one way, with no built-in text to fall back on. What cannot be read gives
// 0, the rest of the level still reads, the other levels are untouched, and exactly one line names
// the level.
struct BadCase {
    const char* name;
    std::optional<std::string> override; ///< none: no override file
    // Removes the built-in text where there is no override either, leaving the level with no data
    // at all.
    bool dropResource;
    // The counts expected when the override is the only source; empty braces stand for four zeros.
    Counts easy, normal, hard;
    int lines;
};

// The JSON at the front is sound and would give ones, so the zeros expected for it can come only
// from the file's size. It must stay above the list, which copies it during initialisation.
const std::string tenMegabytes =
    "{\"Easy\": [1, 1, 1, 1], \"Hard\": [1, 1, 1, 1]}" + std::string(10 << 20, ' ');

// A bad element costs only its own place: [null, 2, 2, 2] reads as 0, 2, 2, 2. Numbers must be
// written as whole numbers, so 4.0 and 1e1 give 0 too. 4294967297 is 2^32 + 1 and would turn into
// 1 if cut to 32 bits, so its expected 0 rules out wrapping. 2147483647 does fit in an int but is
// still refused as a count.
const std::vector<BadCase> badCases = {
    {"no data anywhere", {}, true, {}, {}, {}, 1},
    {"empty file", "", false, {}, {}, {}, 1},
    {"only a byte-order mark", "\xEF\xBB\xBF\r\n", false, {}, {}, {}, 1},
    {"10 MB file", tenMegabytes, false, {}, {}, {}, 1},
    {"not JSON", R"({"Easy": [1, 2, 3, 4], "Hard": )", false, {}, {}, {}, 1},
    {"not an object", "[1, 2, 3, 4]", false, {}, {}, {}, 1},
    {"Easy absent", R"({"Normal": [1,1,1,1], "Hard": [2,2,2,2]})", false, {}, {1, 1, 1, 1}, {2, 2, 2, 2}, 1},
    {"Hard absent", R"({"Easy": [1,1,1,1], "Normal": [2,2,2,2]})", false, {1, 1, 1, 1}, {2, 2, 2, 2}, {}, 1},
    {"Hard short", R"({"Easy": [1,1,1,1], "Hard": [2,2]})", false, {1, 1, 1, 1}, {}, {2, 2, 0, 0}, 1},
    {"Easy not an array", R"({"Easy": 4, "Hard": [2,2,2,2]})", false, {}, {}, {2, 2, 2, 2}, 1},
    {"Normal present but bad",
     R"({"Easy": [1,1,1,1], "Normal": "x", "Hard": [2,2,2,2]})",
     false,
     {1, 1, 1, 1},
     {},
     {2, 2, 2, 2},
     1},
    {"fraction", R"({"Easy": [4.5, 1, 1, 1], "Hard": [2,2,2,2]})", false, {0, 1, 1, 1}, {}, {2, 2, 2, 2}, 1},
    {"whole fraction",
     R"({"Easy": [4.0, 1, 1, 1], "Hard": [2,2,2,2]})",
     false,
     {0, 1, 1, 1},
     {},
     {2, 2, 2, 2},
     1},
    {"exponent", R"({"Easy": [1, 1e1, 1, 1], "Hard": [2,2,2,2]})", false, {1, 0, 1, 1}, {}, {2, 2, 2, 2}, 1},
    {"string exponent",
     R"({"Easy": [1, "1e1", 1, 1], "Hard": [2,2,2,2]})",
     false,
     {1, 0, 1, 1},
     {},
     {2, 2, 2, 2},
     1},
    {"4x", R"({"Easy": [1, 1, "4x", 1], "Hard": [2,2,2,2]})", false, {1, 1, 0, 1}, {}, {2, 2, 2, 2}, 1},
    {"empty string",
     R"({"Easy": [1, 1, 1, ""], "Hard": [2,2,2,2]})",
     false,
     {1, 1, 1, 0},
     {},
     {2, 2, 2, 2},
     1},
    {"null", R"({"Easy": [1,1,1,1], "Hard": [null, 2, 2, 2]})", false, {1, 1, 1, 1}, {}, {0, 2, 2, 2}, 1},
    {"object",
     R"({"Easy": [1,1,1,1], "Hard": [2, {"n": 2}, 2, 2]})",
     false,
     {1, 1, 1, 1},
     {},
     {2, 0, 2, 2},
     1},
    {"true", R"({"Easy": [1,1,1,1], "Hard": [2, 2, true, 2]})", false, {1, 1, 1, 1}, {}, {2, 2, 0, 2}, 1},
    {"beyond 32 bits",
     R"({"Easy": [1,1,1,1], "Hard": [2, 2, 2, 4294967297]})",
     false,
     {1, 1, 1, 1},
     {},
     {2, 2, 2, 0},
     1},
    {"string beyond 32 bits",
     R"({"Easy": [1,1,1,"2147483648"], "Hard": [2,2,2,2]})",
     false,
     {1, 1, 1, 0},
     {},
     {2, 2, 2, 2},
     1},
    {"negative", R"({"Easy": [1,1,1,1], "Hard": [-3, 2, 2, 2]})", false, {1, 1, 1, 1}, {}, {0, 2, 2, 2}, 1},
    {"too many",
     R"({"Easy": [1,1,1,1], "Hard": [2147483647, 2, 2, 2]})",
     false,
     {1, 1, 1, 1},
     {},
     {0, 2, 2, 2},
     1},
    {"several faults, one line", R"({"Easy": ["a", "b", "c", "d"], "Hard": [null]})", false, {}, {}, {}, 1},
};

TEST_F(LevelTableTest, BadLevelDataGivesZeroForWhatCannotBeReadWithOneLine) {
    for (const BadCase& c : badCases) {
        SCOPED_TRACE(c.name);
        // A separate fixture for each case keeps one case's files and log lines out of the next.
        LevelFixture f;
        if (c.override) {
            f.writeOverride(12, *c.override);
        }
        // The built-in text goes as well when there is an override; otherwise it would take over
        // and hide how the broken text itself is read.
        if (c.dropResource || c.override) {
            f.resources.erase("Level/lv1_12");
        }
        const auto table = f.load();
        EXPECT_EQ(counts(table, 12, "Easy"), c.easy);
        EXPECT_EQ(counts(table, 12, "Normal"), c.normal);
        EXPECT_EQ(counts(table, 12, "Hard"), c.hard);
        EXPECT_EQ(counts(table, 13, "Hard"), (Counts{9, 10, 11, 12}));
        EXPECT_EQ(f.linesAbout(12), c.lines);
        // The total equals the lines about level 12, so nothing was logged about another level.
        EXPECT_EQ(f.log.lines().size(), static_cast<std::size_t>(c.lines));
    }
}

// A broken override file would make its level send no enemies, won at once, unlocking the next: a
// sound built-in text takes its place, and one line says so. A broken built-in text is no refuge.
TEST_F(LevelTableTest, AnOverrideThatCannotBeUsedGivesWayToTheBuiltInText) {
    for (const BadCase& c : badCases) {
        // The case without an override has nothing to set aside.
        if (!c.override) {
            continue;
        }
        SCOPED_TRACE(c.name);
        LevelFixture f;
        f.writeOverride(12, *c.override);
        const auto table = f.load();
        EXPECT_EQ(counts(table, 12, "Hard"), (Counts{9, 10, 11, 12}));
        ASSERT_EQ(f.log.lines().size(), 1u);
        EXPECT_NE(f.log.lines()[0].find("lv1_12.txt set aside"), std::string::npos) << f.log.lines()[0];

        // Second half: this built-in text has no "Hard", so it is faulty as well. Used in place of
        // the override it would give four zeros, so cases such as "Hard short", which still expect
        // 2, 2, 0, 0, show that the override was kept.
        LevelFixture broken;
        broken.writeOverride(12, *c.override);
        broken.resources["Level/lv1_12"] = R"({"Easy": [1, 1, 1, 1]})";
        EXPECT_EQ(counts(broken.load(), 12, "Hard"), c.hard)
            << "the override stays: the built-in is no better";
        EXPECT_EQ(broken.linesAbout(12), 1);
    }
}

// From a bug report: a built-in level of 80,000 "[" levels (160 KB, so no size limit stops it) crashed
// the parser. It is refused with a line that says why, the override limit plays no part.
TEST_F(LevelTableTest, DeeplyNestedLevelDataIsRefusedWithOneLine) {
    // The brackets are balanced, so depth is the only thing wrong with this value.
    resources["Level/lv1_12"] = "{\"Easy\": " + std::string(80000, '[') + std::string(80000, ']') + "}";
    const auto table = load();
    EXPECT_EQ(counts(table, 12, "Easy"), (Counts{}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Level 12: level data is nested deeper than 64 levels"), std::string::npos)
        << log.lines()[0];
}

// A folder where the override file would be is not an override: the resource is used.
TEST_F(LevelTableTest, OverridePathThatIsAFolderFallsBackToTheResource) {
    // Creates a directory under the exact name the loader looks for as a file.
    std::filesystem::create_directory(LevelTable::overridePath(data.path(), 12));
    const auto table = load();
    EXPECT_EQ(counts(table, 12, "Hard"), (Counts{9, 10, 11, 12}));
    // The folder must not count as a failed read either, which would have logged a line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LevelTableTest, ReadsOutsideTheTableGiveZero) {
    const auto table = load();
    // target() counts levels from 0, so 95 is the first index past the end. The lowest int is
    // written as a subtraction because 2147483648 by itself does not fit in an int.
    for (int level : {-1, 95, 96, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(LevelTable::target(table, level, "Easy", 0), 0) << level;
    }
    for (int type : {-1, 4, 2147483647}) {
        EXPECT_EQ(LevelTable::target(table, 0, "Easy", type), 0) << type;
    }
    // An empty table gives 0 as well, and so does "easy" below, because member names are
    // case-sensitive.
    EXPECT_EQ(LevelTable::target({}, 0, "Easy", 0), 0);
    EXPECT_EQ(LevelTable::target(table, 0, "easy", 0), 0);
    // The last cell of the last level still reads its real value, 12, so the bounds do not cut off
    // valid data.
    EXPECT_EQ(LevelTable::target(table, 94, "Hard", 3), 12);
}

TEST_F(LevelTableTest, ReadTextFileJoinsLinesAndSkipsTheByteOrderMark) {
    const auto file = data.path() / "text.txt";
    // The literal is split on purpose: a hex escape takes in all hex digits that follow, so "\xBF"
    // directly before "ab" would be read as one oversized escape.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                          << "ab\r\ncd\n\nef";
    // Both CRLF and LF are dropped and the blank line adds nothing, so the three pieces join
    // without a gap.
    EXPECT_EQ(LevelTable::readTextFile(file), "abcdef");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "";
    EXPECT_EQ(LevelTable::readTextFile(file), "");
    // A missing file gives no value while an empty one gives empty text, so a caller can tell the
    // two apart.
    EXPECT_EQ(LevelTable::readTextFile(data.path() / "missing.txt"), std::nullopt);
}

} // namespace
