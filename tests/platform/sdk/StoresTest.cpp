#include "platform/Log.h"
#include "platform/sdk/EventStore.h"
#include "platform/sdk/ScoreStore.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::sdk {
namespace {

class StoresTest : public ::testing::Test {
protected:
    StoresTest() { log.setEcho(false); }
    std::filesystem::path events() const { return dir.path() / "analytics.sqlite3"; }
    std::filesystem::path scores() const { return dir.path() / "leaderboard.sqlite3"; }
    int filesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            n += e.path().filename().string().starts_with(prefix) ? 1 : 0;
        }
        return n;
    }
    test::TempDir dir;
    Log log;
};

TEST_F(StoresTest, EventNamesAndParametersAreStoredAsDataWhateverTheyHold) {
    const std::vector<std::string> names = {
        "LEVEL1",    "x'); DROP TABLE events; --", "", std::string("nul\0inside", 10), "\xff\xfe not utf-8",
        "\"quoted\""};
    {
        EventStore store(events(), log);
        for (const std::string& n : names) {
            store.append("2026-12-24 12:00:00", n, {{"k'ey", "va\"lue"}, {"; DELETE FROM events", "\x01"}});
        }
    }
    EventStore reopened(events(), log);
    const auto all = reopened.all();
    ASSERT_EQ(all.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(all[i].name, names[i]);
        EXPECT_EQ(all[i].time, "2026-12-24 12:00:00");
        EXPECT_NE(all[i].parameters.find("k'ey"), std::string::npos);
    }
}

// The total a player reports is their standing now (a lower replay lowers it), so the board ranks each
// player once, by their latest report, while every report stays on record.
TEST_F(StoresTest, EveryReportIsKeptAcrossRunsAndTheTopRanksEachPlayerByTheirLatest) {
    {
        ScoreStore store(scores(), log);
        store.add("t1", "board", "Local Player", 300);
        store.add("t2", "board", "Local Player", 1200);
        store.add("t3", "other", "Local Player", 5000);
        store.add("t4", "board'; DROP TABLE scores; --", "x", 1);
        store.add("t5", "board", "Rival", 800);
        store.add("t6", "board", "Local Player", 500);
    }
    ScoreStore reopened(scores(), log);
    const auto top = reopened.top("board", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].player, "Rival");
    EXPECT_EQ(top[0].score, 800);
    EXPECT_EQ(top[1].player, "Local Player");
    EXPECT_EQ(top[1].score, 500);
    EXPECT_EQ(top[1].time, "t6");
    EXPECT_EQ(reopened.all().size(), 6u);
    EXPECT_EQ(reopened.top("board", 1).size(), 1u);
    EXPECT_EQ(reopened.top("other", 10).size(), 1u);
}

TEST_F(StoresTest, EveryEventAppendedIsKeptWhenTheProcessIsKilled) {
    // The stores do not sync each write: a write is in the system's hands when it returns, which a
    // killed process cannot take back. The child is killed without closing anything.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EventStore store(events(), log);
        for (int i = 0; i < 40; ++i) {
            store.append("t", "LEVEL" + std::to_string(i), {});
        }
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EventStore reopened(events(), log);
    const auto all = reopened.all();
    ASSERT_EQ(all.size(), 40u);
    EXPECT_EQ(all.back().name, "LEVEL39");
    EXPECT_FALSE(log.contains("moved")) << "the store opens as it was left";
}

TEST_F(StoresTest, AFileThatIsNotADatabaseIsMovedAsideAndTheStoreStartsAfresh) {
    for (const auto& file : {events(), scores()}) {
        std::ofstream(file) << "not a database at all, just some text that is long enough to be a header";
    }
    EventStore e(events(), log);
    ScoreStore s(scores(), log);
    EXPECT_TRUE(e.isPersistent());
    EXPECT_TRUE(s.isPersistent());
    e.append("t", "LEVEL1", {});
    s.add("t", "board", "p", 1);
    EXPECT_EQ(e.all().size(), 1u);
    EXPECT_EQ(s.all().size(), 1u);
    EXPECT_TRUE(log.contains("analytics: "));
    EXPECT_TRUE(log.contains("leaderboard: "));
    EXPECT_TRUE(log.contains("was not a readable database"));
    EXPECT_EQ(filesStartingWith("analytics.sqlite3.corrupt-"), 1);
    EXPECT_EQ(filesStartingWith("leaderboard.sqlite3.corrupt-"), 1);
}

// A header asking for a newer write format opens read-only: the file's doing, so it is moved aside.
TEST_F(StoresTest, AFileOfANewerWriteFormatIsMovedAsideToo) {
    {
        EventStore e(events(), log);
        e.append("t", "LEVEL1", {});
    }
    sqlite3* db = nullptr; // the last connection's close folds the log into the file
    ASSERT_EQ(sqlite3_open(events().string().c_str(), &db), SQLITE_OK);
    sqlite3_close(db);
    {
        std::fstream patch(events(), std::ios::binary | std::ios::in | std::ios::out);
        patch.seekp(18); // the write version, 1 or 2 for every format SQLite writes
        patch.put(3);
    }
    EventStore store(events(), log);
    EXPECT_TRUE(store.isPersistent());
    store.append("t", "LEVEL2", {});
    ASSERT_EQ(store.all().size(), 1u);
    EXPECT_EQ(store.all().back().name, "LEVEL2");
    EXPECT_GE(filesStartingWith("analytics.sqlite3.corrupt-"), 1); // with the journal it had
}

TEST_F(StoresTest, ATableOfAnotherShapeIsMovedAsideToo) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(events().string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE events(x INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EventStore store(events(), log);
    EXPECT_TRUE(store.isPersistent());
    store.append("t", "LEVEL1", {});
    EXPECT_EQ(store.all().size(), 1u);
    EXPECT_EQ(filesStartingWith("analytics.sqlite3.corrupt-"), 1);
}

TEST_F(StoresTest, AStoreThatCannotBeOpenedLivesInMemoryForTheRun) {
    std::filesystem::create_directories(events()); // a folder where the file should be
    EventStore store(events(), log);
    EXPECT_FALSE(store.isPersistent());
    store.append("t", "LEVEL1", {});
    EXPECT_EQ(store.all().size(), 1u);
    EXPECT_TRUE(log.contains("in memory"));
}

} // namespace
} // namespace platform::sdk
