// The store heals: rows that do not fit, tables of another shape, damage that only writes meet, two
// copies of the game on one file, and folders or disks that take no writes.

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* gameTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind "
                                  "IN ('int','text')), value NOT NULL)";

void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

int countRowsIn(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        n = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

class PrefsHealingTest : public ::testing::Test {
protected:
    PrefsHealingTest() { log.setEcho(false); }
    std::filesystem::path file() const { return dir / "prefs.sqlite3"; }
    int movedAside() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            n += name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
                 !name.ends_with("-shm");
        }
        return n;
    }
    /// A write after the open reaches the disk: a fresh copy of the store reads it.
    void expectWritesLast() {
        {
            Prefs prefs(file(), log);
            prefs.setInt("CoinUpgade", 99);
        }
        const std::size_t lines = log.lines().size();
        Prefs reopened(file(), log);
        EXPECT_EQ(reopened.getInt("CoinUpgade", 50), 99);
        EXPECT_EQ(log.lines().size(), lines) << "the healed store should open without a word";
    }

    test::TempDir dir;
    Log log;
};

// From a bug report: a row whose kind is NULL crashed every start. Rows the game never writes are
// skipped one line each; the others read, from a store rebuilt of them (the old file is kept aside).
TEST_F(PrefsHealingTest, RowsThatDoNotFitAreSkippedWithOneLineEach) {
    runSql(file(), std::string(gameTable) +
                       "; INSERT INTO prefs VALUES ('good int', 'int', 7), ('good text', 'text', 'TRUE'),"
                       " (NULL, 'int', 1), ('as text', 'int', 'seven'), ('wide', 'int', 4294967296),"
                       " ('number text', 'text', 5), ('blob text', 'text', x'00ff'), ('real', 'int', 2.5)");
    Prefs prefs(file(), log);
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_EQ(prefs.getInt("good int", 0), 7);
    EXPECT_EQ(prefs.getString("good text", ""), "TRUE");
    for (const char* key : {"as text", "wide", "number text", "blob text", "real"}) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
    ASSERT_EQ(log.lines().size(), 7u);
    EXPECT_TRUE(log.contains("key is NULL"));
    EXPECT_TRUE(log.contains("key \"wide\": int value 4294967296 is beyond 32 bits"));
    EXPECT_TRUE(log.contains("key \"blob text\": text value is a blob"));
    EXPECT_TRUE(log.contains("could not serve (6 rows do not fit)"));
    EXPECT_TRUE(log.contains("kept 2 settings"));
    EXPECT_EQ(movedAside(), 1);
    expectWritesLast();
}

TEST_F(PrefsHealingTest, ThousandsOfBadRowsSayEnoughInAFewLines) {
    runSql(file(), std::string(gameTable) +
                       "; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                       " INSERT INTO prefs SELECT 'k' || i, 'int', 'x' FROM n");
    Prefs prefs(file(), log);
    ASSERT_EQ(log.lines().size(), 10u);
    EXPECT_TRUE(log.contains("skipped 4992 more rows"));
}

// From a bug report: a store of another shape kept settings in memory only, or failed every write,
// every run. Each is moved aside, what reads is kept (the NULL kind skipped), and writes last again.
TEST_F(PrefsHealingTest, AStoreOfAnotherShapeIsMovedAsideKeepingWhatReads) {
    struct Case {
        const char* name;
        std::string sql;
        int kept; ///< of the rows 'level unlock' = 12 and 'isGameSuccess' = 'TRUE'
    };
    const std::string rows = " INSERT INTO prefs(key, kind, value) VALUES ('level unlock', 'int', 12),"
                             " ('isGameSuccess', 'text', 'TRUE')";
    const std::vector<Case> cases = {
        {"no primary key, a NULL kind",
         "CREATE TABLE prefs(key TEXT, kind TEXT, value);" + rows + ", ('bad', NULL, 3)", 2},
        {"a view",
         "CREATE TABLE t(a, b, c); INSERT INTO t VALUES ('level unlock', 'int', 12);"
         " CREATE VIEW prefs(key, kind, value) AS SELECT a, b, c FROM t",
         1},
        {"an integer key",
         "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT, value);"
         " INSERT INTO prefs VALUES (5, 'int', 1)",
         0},
        {"an extra NOT NULL column",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, extra NOT NULL "
         "DEFAULT 0);" +
             rows,
         2},
        {"a trigger that refuses writes",
         std::string(gameTable) + ";" + rows +
             "; CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
         2},
        {"an index on values",
         std::string(gameTable) + ";" + rows + "; CREATE UNIQUE INDEX v ON prefs(value)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir fresh;
        const auto store = fresh / "prefs.sqlite3";
        runSql(store, c.sql);
        Log quiet;
        quiet.setEcho(false);
        {
            Prefs prefs(store, quiet);
            EXPECT_TRUE(prefs.isPersistent());
            EXPECT_EQ(prefs.hasKey("level unlock"), c.kept >= 1);
            EXPECT_EQ(prefs.getInt("level unlock", 0), c.kept >= 1 ? 12 : 0);
            EXPECT_EQ(prefs.getString("isGameSuccess", ""), c.kept >= 2 ? "TRUE" : "");
            EXPECT_FALSE(prefs.hasKey("bad"));
            prefs.setInt("CoinUpgade", 99);
        }
        EXPECT_TRUE(quiet.contains("moved it to"));
        EXPECT_TRUE(quiet.contains("kept " + std::to_string(c.kept) + " settings"));
        const std::size_t lines = quiet.lines().size();
        Prefs reopened(store, quiet);
        EXPECT_EQ(reopened.getInt("CoinUpgade", 50), 99);
        EXPECT_EQ(reopened.getInt("level unlock", 0), c.kept >= 1 ? 12 : 0);
        EXPECT_EQ(quiet.lines().size(), lines);
    }
}

// Found by fuzzing: a header asking for a newer write format made SQLite open the store read-only,
// which was taken for a folder that takes no writes, so no progress was kept, run after run.
TEST_F(PrefsHealingTest, AHeaderOfANewerWriteFormatIsMovedAsideKeepingWhatReads) {
    runSql(file(), std::string(gameTable) + "; INSERT INTO prefs VALUES ('level unlock', 'int', 12)");
    {
        std::fstream patch(file(), std::ios::binary | std::ios::in | std::ios::out);
        patch.seekp(18); // the write version, 1 or 2 for every format SQLite writes
        patch.put(3);
    }
    {
        Prefs prefs(file(), log);
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_EQ(prefs.getInt("level unlock", 0), 12);
    }
    EXPECT_TRUE(log.contains("newer file format"));
    EXPECT_EQ(movedAside(), 1);
    expectWritesLast();
}

// From a bug report: a damaged index page let the store open but made every write fail with
// "database disk image is malformed". The check at open finds it; every row is still in the table.
TEST_F(PrefsHealingTest, ADamagedIndexIsFoundAtOpenAndEveryRowKept) {
    {
        Prefs prefs(file(), log);
        for (int i = 0; i < 400; ++i) {
            prefs.setInt("key " + std::to_string(i), i);
        }
        prefs.save();
    }
    sqlite3* db = nullptr;
    sqlite3_open(file().string().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1,
                       &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int page = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    {
        std::fstream out(file(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp((page - 1) * 4096 + 8);
        for (int i = 0; i < 2000; ++i) {
            out.put(static_cast<char>(0xA5));
        }
    }
    {
        Prefs prefs(file(), log);
        EXPECT_EQ(prefs.getInt("key 399", -1), 399);
        EXPECT_EQ(movedAside(), 1);
        EXPECT_TRUE(log.contains("kept 400 settings"));
    }
    expectWritesLast();
    EXPECT_EQ(countRowsIn(file()), 401);
}

// From a bug report: two copies of the game on one data folder lost 135 writes of 1,008 to a busy
// store. The second copy waits its turn: every write of both is there.
TEST_F(PrefsHealingTest, TwoCopiesOnOneStoreLoseNoWrite) {
    { Prefs(file(), log).setInt("start", 1); }
    constexpr int writes = 300;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log childLog;
        childLog.setEcho(false);
        Prefs prefs(file(), childLog);
        for (int i = 0; i < writes; ++i) {
            prefs.setInt("child " + std::to_string(i), i);
        }
        _exit(childLog.lines().empty() ? 0 : 1);
    }
    {
        Prefs prefs(file(), log);
        for (int i = 0; i < writes; ++i) {
            prefs.setInt("parent " + std::to_string(i), i);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(countRowsIn(file()), 2 * writes + 1);
}

/// Runs `scenario` in a child with a small file system of its own mounted on `at`; the child's exit
/// status is the result (77: no file system could be mounted here).
int inOwnFileSystem(const std::filesystem::path& at, const char* options,
                    const std::function<int()>& scenario) {
    const pid_t child = fork();
    if (child == 0) {
        const bool ownNamespace = unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        if (!ownNamespace || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) {
            _exit(77);
        }
        _exit(scenario());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

/// The scenario's checks: the line of the first that fails is the exit status.
#define REQUIRE(condition)                                                                                   \
    if (!(condition)) {                                                                                      \
        return __LINE__ % 64 + 1;                                                                            \
    }

int playOnSavedValues(const std::filesystem::path& store, Log& childLog) {
    Prefs prefs(store, childLog);
    REQUIRE(!prefs.isPersistent());
    REQUIRE(prefs.getInt("level unlock", 0) == 12);
    REQUIRE(prefs.getString("isGameSuccess", "") == "TRUE");
    prefs.setInt("level unlock", 13);
    prefs.setInt("CoinUpgade", 5);
    REQUIRE(prefs.getInt("level unlock", 0) == 13);
    REQUIRE(childLog.lines().size() == 1);
    REQUIRE(childLog.contains("progress of this run will not be kept"));
    return 0;
}

void writeSavedValues(const std::filesystem::path& store) {
    Log quiet;
    quiet.setEcho(false);
    Prefs prefs(store, quiet);
    prefs.setInt("level unlock", 12);
    prefs.setString("isGameSuccess", "TRUE");
}

// From a bug report: a read-only data folder holding a valid store, or a full disk, refused to start.
// The game plays on the saved values and says once that progress will not be kept.
TEST_F(PrefsHealingTest, AStoreThatCannotBeWrittenPlaysOnItsSavedValues) {
    const std::filesystem::path mountPoint = dir / "mnt";
    std::filesystem::create_directories(mountPoint);
    const int readOnly = inOwnFileSystem(mountPoint, "size=1m", [&] {
        writeSavedValues(mountPoint / "prefs.sqlite3");
        REQUIRE(mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        Log childLog;
        childLog.setEcho(false);
        REQUIRE(DataDir::resolve(mountPoint, childLog) == mountPoint);
        return playOnSavedValues(mountPoint / "prefs.sqlite3", childLog);
    });
    if (readOnly == 77) {
        GTEST_SKIP() << "no file system can be mounted here";
    }
    EXPECT_EQ(readOnly, 0) << "failed check near line " << readOnly;
    const int full = inOwnFileSystem(mountPoint, "size=256k", [&] {
        writeSavedValues(mountPoint / "prefs.sqlite3");
        {
            std::ofstream fill(mountPoint / "fill", std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), block.size())) {
            }
        }
        Log childLog;
        childLog.setEcho(false);
        Prefs prefs(mountPoint / "prefs.sqlite3", childLog);
        REQUIRE(prefs.getInt("level unlock", 0) == 12);
        for (int i = 0; i < 50; ++i) {
            prefs.setString("filler " + std::to_string(i), std::string(2000, 'y'));
        }
        REQUIRE(prefs.getString("filler 49", "") == std::string(2000, 'y'));
        REQUIRE(childLog.lines().size() == 1);
        REQUIRE(childLog.contains("progress of this run"));
        return 0;
    });
    EXPECT_EQ(full, 0) << "failed check near line " << full;
}

} // namespace
} // namespace platform
