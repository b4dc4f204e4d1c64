#include "platform/detail/StoreFile.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <array>
#include <ctime>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform::detail {

namespace {

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

/// Damage that reads still work around (a broken index page) fails every write: find it at open.
int quickCheck(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &query, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(query);
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        rc = rc == SQLITE_ROW ? (first && std::string_view(first) == "ok" ? SQLITE_OK : SQLITE_CORRUPT) : rc;
    }
    sqlite3_finalize(query);
    return rc;
}

} // namespace

std::optional<std::filesystem::path> moveStoreAside(const std::filesystem::path& file) {
    const std::filesystem::path base = withSuffix(file, ".corrupt-" + timestamp());
    std::filesystem::path target = base;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(target, error); ++n) {
        target = withSuffix(base, "-" + std::to_string(n));
    }
    std::filesystem::rename(file, target, error);
    if (error) {
        return std::nullopt;
    }
    // A stale journal next to a fresh database would be replayed into it: move it along.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (std::filesystem::exists(withSuffix(file, suffix), error)) {
            std::filesystem::rename(withSuffix(file, suffix), withSuffix(target, suffix), error);
        }
    }
    return target;
}

namespace {

/// No page yet and no log beside it: made by this open.
bool isNewFile(sqlite3* db, const std::string& location) {
    std::error_code error;
    return hasNoPages(db) && !std::filesystem::exists(location + "-wal", error);
}

int openOnce(const std::string& location, sqlite3*& db, const StoreSetUp& setUp) {
    int rc = sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
        rc = SQLITE_READONLY;
    }
    if (rc == SQLITE_OK && hasNewerWriteFormat(location)) {
        rc = SQLITE_NOTADB; // not one this SQLite can write: made afresh like any unreadable file
    }
    const bool fresh = rc == SQLITE_OK && isNewFile(db, location);
    if (rc == SQLITE_OK) {
        // Another copy of the game on the same folder gets as long to finish a write as the prefs give it.
        sqlite3_busy_timeout(db, Prefs::busyTimeoutMs);
        // A new file's switch to WAL goes through a rollback journal, synced three times over under
        // any other setting; a file cut short there is found by the check below and made afresh.
        rc = sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && !fresh) {
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // A checkpoint at every close would sync the file twice at each exit.
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = quickCheck(db);
    }
    if (rc == SQLITE_OK) {
        rc = setUp(db);
    }
    // A new file's tables are the first frames of a log that has never held any: unsynced, a power cut
    // can only lose them (the log is then ignored, the file stays sound), so they spare the first start
    // the log's header and folder syncs. Every later write is as durable as the store promises.
    if (rc == SQLITE_OK && fresh) {
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    return rc;
}

void closeOnce(sqlite3*& db, const StoreTearDown& tearDown) {
    tearDown();
    // A file about to be moved aside goes as one file, its log folded in.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_close(db);
    db = nullptr;
}

} // namespace

bool isUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool hasNoPages(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        empty = sqlite3_column_int64(query, 0) == 0;
    }
    sqlite3_finalize(query);
    return empty;
}

bool hasNewerWriteFormat(const std::filesystem::path& file) {
    // The header: "SQLite format 3" and its nul, the page size, then the write and read versions.
    constexpr std::string_view magic{"SQLite format 3\0", 16};
    constexpr std::size_t writeVersion = 18;
    std::array<char, 20> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    return in.gcount() == static_cast<std::streamsize>(header.size()) &&
           std::string_view(header.data(), magic.size()) == magic &&
           static_cast<unsigned char>(header[writeVersion]) > 2;
}

OpenedStore openStoreFile(const std::filesystem::path& file, const std::string& what, Log& log,
                          const StoreSetUp& setUp, const StoreTearDown& tearDown) {
    OpenedStore out;
    const std::string location = file.string();
    int rc = openOnce(location, out.db, setUp);
    if (rc != SQLITE_OK && isUnreadable(rc)) {
        closeOnce(out.db, tearDown);
        if (const auto aside = moveStoreAside(file)) {
            log.warn(what + ": " + location + " was not a readable database; moved it to " + aside->string() +
                     " and started from defaults");
            rc = openOnce(location, out.db, setUp);
        }
    }
    if (rc == SQLITE_OK) {
        out.persistent = true;
        return out;
    }
    log.error(what + ": cannot open " + location + " (" + sqlite3_errstr(rc) +
              "); what this run writes is kept in memory only");
    if (out.db) {
        closeOnce(out.db, tearDown);
    }
    openOnce(":memory:", out.db, setUp);
    return out;
}

} // namespace platform::detail
