#include "platform/sdk/ScoreStore.h"

#include "platform/Log.h"
#include "platform/detail/StoreFile.h"

namespace platform::sdk {

namespace {
constexpr const char* schemaSql = "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "time TEXT NOT NULL, leaderboard TEXT NOT NULL, player TEXT NOT NULL, "
                                  "score INTEGER NOT NULL)";
constexpr const char* insertSql =
    "INSERT INTO scores(time, leaderboard, player, score) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* topSql = "SELECT time, leaderboard, player, score FROM scores WHERE leaderboard = ?1 "
                               "ORDER BY score DESC, id LIMIT ?2";
constexpr const char* allSql = "SELECT time, leaderboard, player, score FROM scores ORDER BY id";

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::vector<StoredScore> readRows(sqlite3_stmt* s) {
    std::vector<StoredScore> out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        out.push_back({columnText(s, 0), columnText(s, 1), columnText(s, 2), sqlite3_column_int64(s, 3)});
    }
    return out;
}
} // namespace

struct ScoreStore::Impl {
    Impl(const std::filesystem::path& file, Log& log) : file(file), log(log) {}
    ~Impl() {
        forget();
        sqlite3_close(db);
    }
    int setUp(sqlite3* opened) {
        db = opened;
        int rc = sqlite3_exec(db, schemaSql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            // A table of another shape cannot take our rows: as unreadable as garbage.
            rc = sqlite3_prepare_v2(db, insertSql, -1, &insert, nullptr) == SQLITE_OK ? SQLITE_OK
                                                                                      : SQLITE_CORRUPT;
        }
        return rc;
    }
    void forget() {
        sqlite3_finalize(insert);
        insert = nullptr;
    }

    std::filesystem::path file;
    Log& log;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool persistent = false;
    bool failureReported = false;
};

ScoreStore::ScoreStore(const std::filesystem::path& file, Log& log)
    : impl_(std::make_unique<Impl>(file, log)) {
    Impl& impl = *impl_;
    const detail::OpenedStore opened = detail::openStoreFile(
        file, "leaderboard", log, [&impl](sqlite3* db) { return impl.setUp(db); },
        [&impl] { impl.forget(); });
    impl.db = opened.db;
    impl.persistent = opened.persistent;
}

ScoreStore::~ScoreStore() = default;

void ScoreStore::add(const std::string& time, std::string_view leaderboard, std::string_view player,
                     std::int64_t score) {
    Impl& impl = *impl_;
    if (!impl.insert) {
        return;
    }
    sqlite3_reset(impl.insert);
    bindText(impl.insert, 1, time);
    bindText(impl.insert, 2, leaderboard);
    bindText(impl.insert, 3, player);
    sqlite3_bind_int64(impl.insert, 4, score);
    if (sqlite3_step(impl.insert) != SQLITE_DONE && !impl.failureReported) {
        impl.failureReported = true;
        impl.log.error("leaderboard: write to " + impl.file.string() + " failed: " + sqlite3_errmsg(impl.db));
    }
    sqlite3_reset(impl.insert);
}

std::vector<StoredScore> ScoreStore::top(std::string_view leaderboard, int limit) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(impl_->db, topSql, -1, &s, nullptr) != SQLITE_OK) {
        return {};
    }
    bindText(s, 1, leaderboard);
    sqlite3_bind_int(s, 2, limit);
    auto out = readRows(s);
    sqlite3_finalize(s);
    return out;
}

std::vector<StoredScore> ScoreStore::all() const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(impl_->db, allSql, -1, &s, nullptr) != SQLITE_OK) {
        return {};
    }
    auto out = readRows(s);
    sqlite3_finalize(s);
    return out;
}

bool ScoreStore::isPersistent() const {
    return impl_->persistent;
}

} // namespace platform::sdk
