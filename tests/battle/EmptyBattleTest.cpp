#include "BattleFixture.h"

#include "battle/LevelTable.h"

#include <gtest/gtest.h>

namespace {

BattleFixture::Parts managerOnly() {
    return {false, false, false};
}

struct Empty {
    const char* name;
    int level;
    int mode;
    /// The level's override file as written; nullptr: none.
    const char* levelText;
    /// The line that says why.
    const char* why;
};

class EmptyBattleTest : public ::testing::TestWithParam<Empty> {};

// A battle with no enemy that can ever arrive is won at its first check, a moment after the start,
// with one line naming why, instead of waiting for ever.
TEST_P(EmptyBattleTest, IsWonAtTheFirstCheckWithOneLine) {
    const Empty e = GetParam();
    BattleFixture b;
    if (e.levelText != nullptr) {
        std::ofstream(LevelTable::overridePath(b.t.dir.path(), e.level), std::ios::binary) << e.levelText;
    }
    GameManager& m = b.start(e.level, e.mode, managerOnly());
    EXPECT_EQ(m.totalBots, 0);
    EXPECT_TRUE(b.logged(e.why)) << e.why;
    b.seconds(0.2);
    EXPECT_TRUE(m.isMissionSuccess);
    EXPECT_EQ(b.store().getString(SaveKeys::isGameSuccess), "TRUE");
    EXPECT_EQ(m.number, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, EmptyBattleTest,
    ::testing::Values(
        Empty{"NormalAbsent", 4, 2, R"({"Easy": [2, 0, 0, 0], "Hard": [3, 0, 0, 0]})", "no enemy at Normal"},
        Empty{"NoneAtEasy", 4, 1, R"({"Easy": [0, 0, 0, 0], "Hard": [3, 0, 0, 0]})", "no enemy at Easy"},
        Empty{"UnknownDifficulty", 4, 7, R"({"Easy": [1], "Normal": [1], "Hard": [1]})",
              "difficulty 7 is unknown"},
        Empty{"NeverPicked", 0, 2, nullptr, "there is no such level"},
        Empty{"BeyondTheLast", 96, 2, nullptr, "there is no such level"}),
    [](const auto& info) { return std::string(info.param.name); });

// A type whose template the scene lacks is left out of the total: the tanks that do come decide.
TEST(EmptyBattleTest, AMissingTemplateLeavesItsTanksOutOfTheTotal) {
    BattleFixture b;
    b.writeLevel(6, {2, 0, 0, 1});
    b.sceneValues = [](GameManager& m) { m._listBot[3] = {}; };
    GameManager& m = b.start(6, 2, managerOnly());
    EXPECT_EQ(m.totalBots, 2);
    EXPECT_TRUE(b.logged("no template for enemy type 4"));
    ASSERT_TRUE(b.until([&] { return b.bots().size() == 2 && b.allAppeared(); }, 20.0));
    for (Bot* bot : b.bots()) {
        bot->Die();
    }
    b.t.frames(1);
    EXPECT_TRUE(m.isMissionSuccess);
}

} // namespace
