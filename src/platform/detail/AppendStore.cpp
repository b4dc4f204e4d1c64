/*
 * Keeps one SQLite connection and one prepared insert for appending rows. The constructor gives
 * openStoreFile one callback that prepares the statement and one that drops it. After that each
 * row takes insert(), the binding, then commitInsert(), which leaves the statement reset for the
 * next row.
 */
#include "platform/detail/AppendStore.h"

#include "platform/Log.h"
#include "platform/detail/StoreFile.h"

namespace platform::detail {

AppendStore::AppendStore(const std::filesystem::path& file, std::string what, Log& log, const char* schemaSql,
                         const char* insertSql)
    : file_(file), what_(std::move(what)), log_(log) {
    const OpenedStore opened = openStoreFile(
        file, what_, log, [&](sqlite3* db) { return setUp(db, schemaSql, insertSql); }, [this] { forget(); });
    db_ = opened.db;
    persistent_ = opened.persistent;
}

AppendStore::~AppendStore() {
    // SQLite refuses to close a connection that still has an unfinalized statement, so this comes
    // first.
    forget();
    sqlite3_close(db_);
}

int AppendStore::setUp(sqlite3* opened, const char* schemaSql, const char* insertSql) {
    db_ = opened;
    int rc = sqlite3_exec(db_, schemaSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // A table of another shape cannot take our rows: as unreadable as garbage.
        rc = sqlite3_prepare_v2(db_, insertSql, -1, &insert_, nullptr) == SQLITE_OK ? SQLITE_OK
                                                                                    : SQLITE_CORRUPT;
    }
    return rc;
}

void AppendStore::forget() {
    sqlite3_finalize(insert_);
    // Nulling it makes a second call harmless, as finalizing null does nothing.
    insert_ = nullptr;
}

sqlite3_stmt* AppendStore::insert() {
    if (insert_ != nullptr) {
        // A reset keeps the earlier bindings, so a parameter left unbound repeats the last row's
        // value.
        sqlite3_reset(insert_);
    }
    return insert_;
}

void AppendStore::commitInsert() {
    if (sqlite3_step(insert_) != SQLITE_DONE && !failureReported_) {
        // One line per run: a full disk would otherwise log every row.
        failureReported_ = true;
        log_.error(what_ + ": write to " + file_.string() + " failed: " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(insert_);
}

std::string AppendStore::columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The byte count, asked for after the text, is its UTF-8 length and keeps embedded zeros.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

void AppendStore::bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may go away before the insert runs.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace platform::detail
