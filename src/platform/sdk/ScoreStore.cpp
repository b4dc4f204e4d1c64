/*
 * Keeps score reports in a SQLite table that is only ever added to here, and reads them back
 * either ranked by player or in the order they were made. Writes bind and commit the insert
 * statement that AppendStore hands out, while each read prepares its own statement, drains it
 * through readRows() and finalizes it. No row is updated or deleted, so a standing is worked out
 * at query time. A read whose statement cannot be prepared gives an empty list, as a leaderboard
 * without reports does.
 */
#include "platform/sdk/ScoreStore.h"

#include "platform/Log.h"
#include "platform/detail/AppendStore.h"

namespace platform::sdk {

namespace {
// AUTOINCREMENT never reuses an id, so a higher id is a later report. Both the ranking and the
// history rely on that rather than on the time text. With reports Ann 50, Bob 40, Ann 30, the
// ranking is Bob 40, then Ann 30.
constexpr const char* schemaSql = "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "time TEXT NOT NULL, leaderboard TEXT NOT NULL, player TEXT NOT NULL, "
                                  "score INTEGER NOT NULL)";
constexpr const char* insertSql =
    "INSERT INTO scores(time, leaderboard, player, score) VALUES (?1, ?2, ?3, ?4)";
// A player's standing is their latest report (the total now, which a lower replay lowers), so each
// player is ranked once, by it; the older reports stay on record.
constexpr const char* topSql =
    "SELECT time, leaderboard, player, score FROM scores WHERE id IN "
    "(SELECT MAX(id) FROM scores WHERE leaderboard = ?1 GROUP BY player) ORDER BY score DESC, id LIMIT ?2";
constexpr const char* allSql = "SELECT time, leaderboard, player, score FROM scores ORDER BY id";

using detail::AppendStore;

// Both selects must list time, leaderboard, player and score in this order, because columns are
// read by position. The caller still owns the statement and finalizes it.
std::vector<StoredScore> readRows(sqlite3_stmt* s) {
    std::vector<StoredScore> out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        out.push_back({AppendStore::columnText(s, 0), AppendStore::columnText(s, 1),
                       AppendStore::columnText(s, 2), sqlite3_column_int64(s, 3)});
    }
    return out;
}
} // namespace

struct ScoreStore::Impl {
    Impl(const std::filesystem::path& file, Log& log)
        : store(file, "leaderboard", log, schemaSql, insertSql) {}
    detail::AppendStore store;
};

ScoreStore::ScoreStore(const std::filesystem::path& file, Log& log)
    : impl_(std::make_unique<Impl>(file, log)) {}

ScoreStore::~ScoreStore() = default;

void ScoreStore::add(const std::string& time, std::string_view leaderboard, std::string_view player,
                     std::int64_t score) {
    sqlite3_stmt* insert = impl_->store.insert();
    // Without a statement there is nothing to bind, so the report is dropped.
    if (insert == nullptr) {
        return;
    }
    // Parameters count from 1, while the result columns in readRows() count from 0.
    AppendStore::bindText(insert, 1, time);
    AppendStore::bindText(insert, 2, leaderboard);
    AppendStore::bindText(insert, 3, player);
    sqlite3_bind_int64(insert, 4, score);
    impl_->store.commitInsert();
}

std::vector<StoredScore> ScoreStore::top(std::string_view leaderboard, int limit) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(impl_->store.db(), topSql, -1, &s, nullptr) != SQLITE_OK) {
        return {};
    }
    AppendStore::bindText(s, 1, leaderboard);
    // SQLite takes a negative limit as no limit at all; 0 gives no rows.
    sqlite3_bind_int(s, 2, limit);
    auto out = readRows(s);
    sqlite3_finalize(s);
    return out;
}

std::vector<StoredScore> ScoreStore::all() const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(impl_->store.db(), allSql, -1, &s, nullptr) != SQLITE_OK) {
        return {};
    }
    auto out = readRows(s);
    sqlite3_finalize(s);
    return out;
}

bool ScoreStore::isPersistent() const {
    return impl_->store.persistent();
}

} // namespace platform::sdk
