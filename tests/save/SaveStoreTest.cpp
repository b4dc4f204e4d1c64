/*
 * Pins down what existing saves depend on: how each key is spelled, what a read gives on an empty
 * store, and that written values survive a reopen. Tables pair key constants with literal
 * spellings, and the first test walks them through a SaveStore laid over a Prefs database in the
 * fixture's directory. The second test writes through one such pair, lets both go out of scope,
 * then reads the same file through a new pair.
 */
#include "save/SaveStore.h"
#include "save/SaveKeys.h"
#include "save/TempDir.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One read of the game, as its reader makes it: the key constant, the literal the key must be
// spelled as in existing saves, the default the reader passes (none: the plain read), and the value
// an empty store must give.
struct IntRead {
    // Owns its text, so the per-level keys built while the table is filled live as long as the
    // table does.
    std::string key;
    const char* spelled;
    std::optional<int> passed;
    int expected;
};

// Carries no default or expected value: text is read by key alone, and the test expects an empty
// string for each row.
struct TextRead {
    std::string_view key;
    const char* spelled;
};

// The static table is built on the first call and shared by later ones, so the returned reference
// stays valid. rateCount has two rows because the default belongs to the reader, not the key: one
// passes 5, the other 6.
const std::vector<IntRead>& intReads() {
    static const std::vector<IntRead> reads = {
        {std::string(SaveKeys::levelUnlock), "level unlock", {}, 0},
        {std::string(SaveKeys::levelPicked), "level picked", {}, 0},
        {std::string(SaveKeys::modeGame), "ModeGame", {}, 0},
        {SaveKeys::rateStar(1), "RateStar1", {}, 0},
        {SaveKeys::rateStar(95), "RateStar95", {}, 0},
        {SaveKeys::levelScore(1), "level1", {}, 0},
        {SaveKeys::levelScore(95), "level95", {}, 0},
        {std::string(SaveKeys::numOfBot[0]), "num of bot 1", {}, 0},
        {std::string(SaveKeys::numOfBot[1]), "num of bot 2", {}, 0},
        {std::string(SaveKeys::numOfBot[2]), "num of bot 3", {}, 0},
        {std::string(SaveKeys::numOfBot[3]), "num of bot 4", {}, 0},
        {std::string(SaveKeys::score), "score", {}, 0},
        {std::string(SaveKeys::coinUpgade), "CoinUpgade", SaveKeys::coinUpgadeDefault, 50},
        {std::string(SaveKeys::dameUpgade), "DameUpgade", SaveKeys::itemStockDefault, 1},
        {std::string(SaveKeys::shieldUpgade), "ShieldUpgade", SaveKeys::itemStockDefault, 1},
        {std::string(SaveKeys::clockUpgade), "ClockUpgade", SaveKeys::itemStockDefault, 1},
        {std::string(SaveKeys::houseUpgade), "HouseUpgade", SaveKeys::itemStockDefault, 1},
        {std::string(SaveKeys::liveUpgade), "LiveUpgade", SaveKeys::itemStockDefault, 1},
        {std::string(SaveKeys::deteleUpgade), "DeteleUpgade", SaveKeys::itemStockDefault, 1},
        {std::string(SaveKeys::modeTank), "ModeTank", SaveKeys::modeTankDefault, 1},
        {std::string(SaveKeys::numberPlayer2), "NumberPlayer2", {}, 0},
        {std::string(SaveKeys::numberPlayer3), "NumberPlayer3", {}, 0},
        {std::string(SaveKeys::timeGif), "timeGif", {}, 0},
        {std::string(SaveKeys::hashResetTimeDailyGifl), "hashResetTimeDailyGifl", {}, 0},
        {std::string(SaveKeys::numberSound), "numberSound", {}, 0},
        {std::string(SaveKeys::numberMusic), "numberMusic", {}, 0},
        {std::string(SaveKeys::music), "Music", {}, 0},
        {std::string(SaveKeys::countRun), "countRun", {}, 0},
        {std::string(SaveKeys::rateCount), "rateCount", SaveKeys::rateCountDefaultAtMenu, 5},
        {std::string(SaveKeys::rateCount), "rateCount", SaveKeys::rateCountDefaultAtResult, 6},
        {std::string(SaveKeys::timesPlayed), "times played", {}, 0},
    };
    return reads;
}

const std::vector<TextRead> textReads = {
    {SaveKeys::isGameSuccess, "isGameSuccess"},
    {SaveKeys::modeDie, "ModeDie"},
    {SaveKeys::timeStart, "timeStart"},
};

class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest() { log.setEcho(false); }

    std::filesystem::path file() const { return dir.path() / "prefs.sqlite3"; }

    // Each Prefs is a local of a test body, so it is gone before the log and directory it was
    // given.
    TempDir dir;
    platform::Log log;
};

// Tests whether a default is present, not its value, so a passed 0 would still take the
// two-argument read.
int read(const SaveStore& store, const IntRead& r) {
    return r.passed ? store.getInt(r.key, *r.passed) : store.getInt(r.key);
}

TEST_F(SaveStoreTest, EveryKeyIsSpelledAsSavedAndReadsItsDefaultOnAnEmptyStore) {
    platform::Prefs prefs(file(), log);
    SaveStore store(prefs);
    for (const IntRead& r : intReads()) {
        // Names the failing row, though both rateCount rows show the same trace and differ only in
        // the expected 5 or 6.
        SCOPED_TRACE(r.spelled);
        EXPECT_EQ(r.key, r.spelled);
        EXPECT_EQ(read(store, r), r.expected);
    }
    for (const TextRead& r : textReads) {
        SCOPED_TRACE(r.spelled);
        EXPECT_EQ(r.key, r.spelled);
        EXPECT_EQ(store.getString(r.key), "");
    }
    // "player level" is written for the result hand-over and read by nobody.
    EXPECT_EQ(SaveKeys::playerLevel, "player level");
    // A read never creates the key: the defaults stay defaults.
    for (const IntRead& r : intReads()) {
        // Asks prefs directly, since getInt gives the default whether or not the key exists.
        EXPECT_FALSE(prefs.hasKey(r.key)) << r.spelled;
    }
}

TEST_F(SaveStoreTest, WritesAreSeenAtOnceAndByTheNextRun) {
    {
        platform::Prefs prefs(file(), log);
        SaveStore store(prefs);
        // Zero differs from the default of 50, so reading back 0 proves a stored zero is not taken
        // for a missing key.
        store.setInt(SaveKeys::coinUpgade, 0);
        store.setInt(SaveKeys::rateStar(7), 3);
        store.setInt(SaveKeys::countRun, -10);
        store.setString(SaveKeys::isGameSuccess, SaveKeys::successTrue);
        // Read before save(), so a write must be visible without it.
        EXPECT_EQ(store.getInt(SaveKeys::coinUpgade, SaveKeys::coinUpgadeDefault), 0);
        EXPECT_EQ(store.getString(SaveKeys::isGameSuccess), "TRUE");
        store.save();
    }
    platform::Prefs prefs(file(), log);
    SaveStore store(prefs);
    EXPECT_EQ(store.getInt(SaveKeys::coinUpgade, SaveKeys::coinUpgadeDefault), 0);
    // The literal key finds what rateStar(7) wrote.
    EXPECT_EQ(store.getInt("RateStar7"), 3);
    EXPECT_EQ(store.getInt(SaveKeys::countRun), -10);
    EXPECT_EQ(store.getString(SaveKeys::isGameSuccess), "TRUE");
}

TEST(SaveKeysTest, PerLevelKeysArePlainDecimalWithoutSeparator) {
    EXPECT_EQ(SaveKeys::rateStar(7), "RateStar7");
    EXPECT_EQ(SaveKeys::levelScore(12), "level12");
    // The battle forms "RateStar0" when no level was ever picked.
    EXPECT_EQ(SaveKeys::rateStar(0), "RateStar0");
}

} // namespace
