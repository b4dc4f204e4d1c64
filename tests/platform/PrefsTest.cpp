/*
 * Checks that settings written to an SQLite file are still there later: after a killed process, a
 * finished batch, a reopen, a write by another copy, or damage to the file. Tests usually write
 * through one Prefs and read through another on the same path, because the first could answer from
 * memory. Log lines are part of the result: a healthy store stays silent, while a damaged or
 * unopenable one says exactly one line. The damage cases are plain functions that ruin a file, and
 * one parameterised test takes them all through the same recovery.
 */
#include "platform/Prefs.h"
#include "platform/Log.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { log.setEcho(false); }

    std::filesystem::path file() const { return dir / "prefs.sqlite3"; }

    // A store moved aside may bring its -wal and -shm companions along. They are left out so that
    // each moved store counts once: prefs.sqlite3.corrupt-1 and prefs.sqlite3.corrupt-1-wal
    // together give one path.
    std::vector<std::filesystem::path> setAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    test::TempDir dir;
    Log log;
};

TEST_F(PrefsTest, WritesSurviveAKilledProcess) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log childLog;
        childLog.setEcho(false);
        Prefs prefs(file(), childLog);
        prefs.setInt("CoinUpgade", 75);
        prefs.setString("timeStart", "2026-01-02 03:04:05");
        prefs.setInt("CoinUpgade", 80);
        // The byte goes out only after the three setters have returned, so the parent cannot kill
        // the child before its writes are done.
        const char done = 'x';
        (void)!write(ready[1], &done, 1);
        // Waiting here keeps prefs alive: its destructor does not run before SIGKILL, so the
        // setters alone must have put the values on disk.
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs prefs(file(), log);
    EXPECT_EQ(prefs.getInt("CoinUpgade", 50), 80);
    EXPECT_EQ(prefs.getString("timeStart", ""), "2026-01-02 03:04:05");
    EXPECT_TRUE(log.lines().empty());
}

// A batch's writes are read back at once but reach the file together when it ends, and only then are
// they reported as on disk (a key written twice once, with its last value).
TEST_F(PrefsTest, ABatchLandsWhole) {
    Prefs prefs(file(), log);
    prefs.setInt("kept", 1);
    std::vector<std::string> landed;
    // Set after the first write of "kept", so that write is not in the list.
    prefs.setCommitListener([&](std::string_view key, const PrefValue&) { landed.emplace_back(key); });
    {
        Prefs::Batch batch(prefs);
        prefs.setInt("score", 300);
        prefs.setInt("score", 300);
        // "kept" goes 1, 2, 1 and ends at the value already on disk, yet it is still reported
        // once.
        prefs.setInt("kept", 2);
        prefs.setInt("kept", 1);
        {
            // The end of a nested batch commits nothing: "battle mode" waits with the rest for the
            // outer one.
            Prefs::Batch inner(prefs);
            prefs.setString("battle mode", "");
        }
        EXPECT_EQ(prefs.getInt("score", 0), 300);
        EXPECT_TRUE(landed.empty()) << "nothing is on disk while the batch is open";
        // A second connection sees only committed data, so it can tell a pending write from a
        // landed one; prefs itself already answers 300.
        Prefs other(dir / "prefs.sqlite3", log);
        EXPECT_FALSE(other.hasKey("score"));
        EXPECT_FALSE(other.hasKey("battle mode"));
    }
    EXPECT_EQ(landed, (std::vector<std::string>{"score", "kept", "battle mode"}));
    Prefs reopened(file(), log);
    EXPECT_EQ(reopened.getInt("score", 0), 300);
    EXPECT_EQ(reopened.getInt("kept", 0), 1);
    EXPECT_TRUE(reopened.hasKey("battle mode"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, KindsDoNotMixAndValuesRoundTrip) {
    {
        Prefs prefs(file(), log);
        prefs.setInt("number", 5);
        prefs.setString("text", "TRUE");
        prefs.setInt("lowest", INT_MIN);
        prefs.setInt("highest", INT_MAX);
        prefs.setString("empty", "");
        // A key holds one kind at a time: the number replaces the text, so reading the text after
        // the reopen gives the default.
        prefs.setString("changes kind", "was text");
        prefs.setInt("changes kind", 3);
        // A read of the wrong kind gives the default and converts nothing: 5 does not come back as
        // "5".
        EXPECT_EQ(prefs.getString("number", "default"), "default");
        EXPECT_EQ(prefs.getInt("text", 7), 7);
    }
    Prefs prefs(file(), log);
    EXPECT_EQ(prefs.getInt("number", 0), 5);
    EXPECT_EQ(prefs.getString("number", "default"), "default");
    EXPECT_EQ(prefs.getString("text", ""), "TRUE");
    EXPECT_EQ(prefs.getInt("text", 7), 7);
    EXPECT_EQ(prefs.getInt("lowest", 0), INT_MIN);
    EXPECT_EQ(prefs.getInt("highest", 0), INT_MAX);
    // The default differs from the stored empty text, so a lost key would show.
    EXPECT_EQ(prefs.getString("empty", "default"), "");
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.getInt("changes kind", 0), 3);
    EXPECT_EQ(prefs.getString("changes kind", "none"), "none");
    EXPECT_FALSE(prefs.hasKey("never written"));
    EXPECT_EQ(prefs.getInt("never written", 50), 50);
}

TEST_F(PrefsTest, KeysAndTextsWithSpacesAndQuotesAreStoredAsTheyStand) {
    // RateStar7 and ratestar7 differ only in case and must stay two keys. The last key needs its
    // explicit length of 10 (3 + 1 + 6), since a string built from the literal alone would end at
    // the NUL.
    const std::vector<std::string> keys = {"level picked",
                                           "it's",
                                           "say \"hi\"",
                                           "x'); DROP TABLE prefs; --",
                                           "RateStar7",
                                           "ratestar7",
                                           std::string("nul\0inside", 10)};
    {
        Prefs prefs(file(), log);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Values start at 1 so that none equals the default 0 used when reading, and they
            // differ so that two keys falling together would show.
            prefs.setInt(keys[i], static_cast<int>(i) + 1);
            prefs.setString(keys[i] + " text", "'; DELETE FROM prefs; -- \"" + keys[i]);
        }
    }
    Prefs prefs(file(), log);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(prefs.getInt(keys[i], 0), static_cast<int>(i) + 1) << keys[i];
        EXPECT_EQ(prefs.getString(keys[i] + " text", ""), "'; DELETE FROM prefs; -- \"" + keys[i]);
    }
    // This would be found if the last key were cut at its NUL.
    EXPECT_FALSE(prefs.hasKey("nul"));
}

// A start writes keys the store already holds; those need no sync. Whether the disk was touched shows
// in the write-ahead log, which grows by a frame with each commit.
TEST_F(PrefsTest, AWriteOfTheStoredValueSkipsTheDiskButAnyOtherLands) {
    // file_size throws on a missing file, so this is called only after a write and while prefs is
    // open: SQLite normally deletes the log when the last connection closes.
    const auto logSize = [&] { return std::filesystem::file_size(dir / "prefs.sqlite3-wal"); };
    Prefs prefs(file(), log);
    std::vector<std::string> announced;
    prefs.setCommitListener([&](std::string_view key, const PrefValue&) { announced.emplace_back(key); });
    prefs.setInt("score", 0);
    prefs.setString("battle mode", "");
    const auto written = logSize();

    prefs.setInt("score", 0);
    prefs.setString("battle mode", "");
    EXPECT_EQ(logSize(), written) << "a value already stored was committed again";
    // The listener still hears of every write: the value it announces is on disk.
    EXPECT_EQ(announced, (std::vector<std::string>{"score", "battle mode", "score", "battle mode"}));

    struct Change {
        const char* what;
        std::function<void()> write;
    };
    // The cases run in order and build on each other: "score" goes from 0 to 1 to the text "1".
    // The last writes a 0, which "battle mode" has just taken, under a key not stored yet.
    const std::vector<Change> changes = {
        {"another value", [&] { prefs.setInt("score", 1); }},
        {"another kind", [&] { prefs.setString("score", "1"); }},
        {"the empty text as a number", [&] { prefs.setInt("battle mode", 0); }},
        {"a new key of a known value", [&] { prefs.setInt("num of bot 1", 0); }},
    };
    for (const Change& change : changes) {
        const auto before = logSize();
        change.write();
        EXPECT_GT(logSize(), before) << change.what;
    }
    Prefs reopened(file(), log);
    EXPECT_EQ(reopened.getString("score", ""), "1");
    EXPECT_EQ(reopened.getInt("battle mode", -1), 0);
    EXPECT_TRUE(reopened.hasKey("num of bot 1"));
}

// Another copy of the game changed a key behind our back: writing the value we remember must still
// land, or the file would keep the other copy's value although ours was written last.
TEST_F(PrefsTest, AWriteAfterAnotherCopysChangeLandsEvenIfWeHeldTheValue) {
    Prefs prefs(file(), log);
    prefs.setInt("CoinUpgade", 75);
    {
        Prefs other(file(), log);
        other.setInt("CoinUpgade", 20);
    }
    prefs.setInt("CoinUpgade", 75);
    // Read through a fresh Prefs, since prefs could answer 75 from memory while the file still
    // held 20.
    EXPECT_EQ(Prefs(file(), log).getInt("CoinUpgade", 0), 75);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, SavePutsEverythingIntoTheDatabaseFileItself) {
    // This stays open while the file is copied. Closing the last connection would also fold the
    // log into the main file and hide a save() that did not.
    Prefs prefs(file(), log);
    prefs.setInt("score", 1200);
    prefs.setString("isGameSuccess", "TRUE");
    prefs.save();

    // A copy of the main file alone, without its write-ahead log, must hold every value.
    const std::filesystem::path copy = dir / "copy" / "prefs.sqlite3";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(file(), copy);
    Prefs copied(copy, log);
    EXPECT_EQ(copied.getInt("score", 0), 1200);
    EXPECT_EQ(copied.getString("isGameSuccess", ""), "TRUE");
    EXPECT_TRUE(log.lines().empty());
}

// One way to ruin a store. The name ends up in the test's name, so it must be unique and made of
// letters, digits or underscores; apply must leave a file at the path, because the test measures
// its size.
struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
};

void writeText(const std::filesystem::path& file) {
    std::ofstream(file) << "this is not a database\n";
}

void writeNoise(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    // The same bytes on each run, beginning 0, 131, 11 (262 % 251), so the SQLite signature is
    // missing from the start.
    for (int i = 0; i < 8192; ++i) {
        out.put(static_cast<char>(i * 131 % 251));
    }
}

// A real store whose table page is overwritten: the header still reads as SQLite.
void damageTablePage(const std::filesystem::path& file) {
    {
        // The scope closes the store before the file is patched, so the rows are in the main file
        // and no open connection can write over the damage.
        Log quiet;
        quiet.setEcho(false);
        Prefs prefs(file, quiet);
        for (int i = 0; i < 50; ++i) {
            prefs.setInt("key " + std::to_string(i), i);
        }
    }
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // With pages of 4096 bytes this is the start of the second page; the first, with the header
    // and the schema, stays whole.
    out.seekp(4096);
    for (int i = 0; i < 4096; ++i) {
        out.put('\x5a');
    }
}

// Found by the store's fuzzer: a header of a file format SQLite cannot read ("unsupported file
// format") was taken for a disk that takes no writes, and the game played in memory for good.
void damageFormatVersion(const std::filesystem::path& file) {
    {
        Log quiet;
        quiet.setEcho(false);
        Prefs(file, quiet).setInt("key 1", 1);
    }
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Byte 19 of the SQLite header is the read version. SQLite reads 1 and 2, so 7 makes it refuse
    // the file.
    out.seekp(19);
    out.put('\x07');
}

class DamagedPrefsTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefsTest, IsMovedAsideAndTheStoreStartsFromDefaults) {
    GetParam().apply(file());
    // Taken before the store is opened, to show later that the file set aside was kept at its full
    // length.
    const auto originalSize = std::filesystem::file_size(file());
    {
        Prefs prefs(file(), log);
        // Tells a new store on disk from the fallback to memory, which would also start from
        // defaults.
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_FALSE(prefs.hasKey("key 1"));
        EXPECT_EQ(prefs.getInt("key 1", -1), -1);
        prefs.setInt("CoinUpgade", 60);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("moved it to"));
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside.front()), originalSize);

    Prefs reopened(file(), log);
    EXPECT_EQ(reopened.getInt("CoinUpgade", 50), 60);
    // Still the one line from the first open: the replacement store opens silently.
    EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPrefsTest,
                         ::testing::Values(Damage{"text", writeText}, Damage{"noise", writeNoise},
                                           Damage{"tablePage", damageTablePage},
                                           Damage{"formatVersion", damageFormatVersion}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, AnUnopenableFileFallsBackToMemoryWithOneLine) {
    // SQLite creates a missing file but not a missing folder, so the open fails.
    Prefs prefs(dir / "missing folder" / "prefs.sqlite3", log);
    EXPECT_FALSE(prefs.isPersistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("progress of this run will not be kept"));
    // Writing and saving still work in memory and must not repeat the complaint.
    prefs.setInt("numberSound", 1);
    prefs.save();
    EXPECT_EQ(prefs.getInt("numberSound", 0), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace platform
