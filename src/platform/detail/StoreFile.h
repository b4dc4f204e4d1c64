#pragma once

// Private to the platform: how every SQLite file of the game is opened and healed (the preferences,
// the analytics events, the leaderboard).
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Log;
}

namespace platform::detail {

/// What a store does once its database is open: make its tables, read what it keeps in memory, prepare
/// its statements. Returns SQLITE_OK or the code of the first failure (SQLITE_CORRUPT when a table
/// has a shape the store cannot read).
using StoreSetUp = std::function<int(sqlite3* db)>;
/// Undoes a set-up that failed half way (finalize statements, forget loaded rows); the database
/// itself is closed by the caller.
using StoreTearDown = std::function<void()>;

struct OpenedStore {
    sqlite3* db = nullptr;   ///< never null: the file, or an in-memory database
    bool persistent = false; ///< false when the store fell back to memory
};

/// Opens `file` in WAL mode with synchronous NORMAL, so each write is its own transaction and a torn
/// write never corrupts the file: a write is in the operating system's hands when it returns, so a
/// killed process loses none (a power cut may lose the last ones, never the file). These stores hold
/// events and scores: they spare the start its syncs, and the log stays in the WAL at close, to be
/// folded in by SQLite's automatic checkpoints. Then it waits a while for another copy of the game holding
/// it, checks it (`PRAGMA quick_check`), then runs `setUp`. A file that is not a readable database, is
/// damaged or holds a table of another shape is moved aside (with its journal) and the store starts afresh; a
/// file that cannot be opened at all gives an in-memory store for this run. Each case writes one line to
/// `log`, starting with `what`.
OpenedStore openStoreFile(const std::filesystem::path& file, const std::string& what, Log& log,
                          const StoreSetUp& setUp, const StoreTearDown& tearDown);

/// True for the result codes of a file that is not a database or is damaged.
bool isUnreadable(int code);

/// True when the open database has no page yet (the open made the file).
bool hasNoPages(sqlite3* db);

/// True when `file`'s header asks for a newer format than this SQLite writes (a write version above
/// 2): SQLite opens it but refuses every write. That is the file's own doing, not the medium's, and a
/// fresh file serves where it cannot.
bool hasNewerWriteFormat(const std::filesystem::path& file);

/// Renames a store file that cannot serve to `<file>.corrupt-<time>` (with a number when that exists),
/// its journal with it; the new name, or nothing when it could not be moved.
std::optional<std::filesystem::path> moveStoreAside(const std::filesystem::path& file);

} // namespace platform::detail
