#include "platform/Prefs.h"

#include "platform/Log.h"
#include "platform/detail/StoreFile.h"

#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// The one shape of the table. SQLite keeps a table's statement as written (without "IF NOT EXISTS"),
// so a store made by the game always carries exactly this text.
constexpr std::string_view tableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                                      "kind TEXT NOT NULL CHECK (kind IN ('int','text')), value NOT NULL)";
constexpr const char* upsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

/// How an open went: the store serves, cannot serve (move it aside), or cannot be written.
enum class Opened { Serves, CannotServe, CannotWrite };

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// At open, only the medium refusing (read-only, full, unreadable, another copy holding the lock) means
// the file cannot be written; any other failure ("unsupported file format", a schema SQLite cannot
// read) is the file's own, and a fresh store serves where it could not.
bool isRefusedByTheMedium(int code) {
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return true;
    default:
        return false;
    }
}

// A file name in an SQLite URI: everything but plain characters percent-encoded.
std::string uriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    std::error_code error;
    for (const unsigned char c : std::filesystem::absolute(file, error).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

StoredColumn column(sqlite3_stmt* statement, int index) {
    StoredColumn c;
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        c.type = StoredColumn::Type::Integer;
        c.integer = sqlite3_column_int64(statement, index);
        break;
    case SQLITE_FLOAT:
        c.type = StoredColumn::Type::Real;
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        c.type = sqlite3_column_type(statement, index) == SQLITE_TEXT ? StoredColumn::Type::Text
                                                                      : StoredColumn::Type::Blob;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
        const int size = sqlite3_column_bytes(statement, index);
        if (bytes && size > 0) {
            c.bytes.assign(bytes, static_cast<std::size_t>(size));
        }
        break;
    }
    default:
        break;
    }
    return c;
}

} // namespace

struct Prefs::Impl {
    using Values = std::map<std::string, PrefValue, std::less<>>;

    Impl(std::filesystem::path file, Log& log) : file(std::move(file)), log(log) {}
    ~Impl() { close(); }

    Opened open(std::string& why);
    Opened checkSchema(std::string& why);
    Opened quickCheck(std::string& why);
    int readRows(sqlite3* from, Values& into, int& skipped, bool report);
    void salvage(Values& into, int& skipped);
    void loadReadOnly(int& skipped);
    std::optional<std::filesystem::path> moveAside();
    /// Every (key, value) of `rows` in one transaction; false, rolled back, when any part fails.
    template <class Rows> bool writeAll(const Rows& rows);
    int commit(std::string_view key, const PrefValue& value);
    bool fileStillHoldsWhatWeKnow();
    void write(std::string_view key, PrefValue value);
    void writeThrough(std::string_view key, const PrefValue& value);
    PrefValue* heldFor(std::string_view key);
    void hold(std::string_view key, const PrefValue& value);
    void commitHeld();
    void reportFailure(const std::string& what);
    void close();

    std::filesystem::path file;
    Log& log;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* dataVersion = nullptr;
    // The file's change count (`PRAGMA data_version`, which only another connection's commits move) when
    // `values` was read from it; empty once `values` may differ from the file.
    std::optional<sqlite3_int64> knownVersion;
    Values values;
    CommitListener listener;
    bool persistent = false;
    bool failureReported = false;
    // Open batches, and the writes they hold for one transaction when the last one ends.
    int batches = 0;
    std::vector<std::pair<std::string, PrefValue>> held;
};

void Prefs::Impl::close() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_finalize(dataVersion);
    dataVersion = nullptr;
    knownVersion.reset();
    sqlite3_close(db);
    db = nullptr;
}

Opened Prefs::Impl::open(std::string& why) {
    close();
    values.clear();
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto failed = [&](int code, const char* step) {
        why = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        if ((code & 0xff) == SQLITE_BUSY) {
            why += ", the folder is in use by another copy of the game";
        }
        return isRefusedByTheMedium(code) ? Opened::CannotWrite : Opened::CannotServe;
    };
    if (rc != SQLITE_OK) {
        return failed(rc, "open");
    }
    if (detail::hasNewerWriteFormat(file)) {
        why = "its header asks for a newer file format, which SQLite opens but never writes";
        return Opened::CannotServe;
    }
    // A file the system lets us read but not write is opened read-only without a word.
    if (sqlite3_db_readonly(db, "main") == 1) {
        why = "the file is read-only";
        return Opened::CannotWrite;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // A new file holds nothing to lose: its switch to WAL (through a rollback journal) and its table
    // are written unsynced, which spared a first start seven syncs. A file cut short there fails the
    // check below at the next start and is made afresh; the first write syncs all of it.
    const bool empty = detail::hasNoPages(db);
    rc = sqlite3_exec(db,
                      empty ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=WAL",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc, "journal");
    }
    if (const Opened schema = checkSchema(why); schema != Opened::Serves) {
        return schema;
    }
    // WAL + FULL: each write is its own durable transaction, and a torn write never corrupts the file.
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc, "journal");
    }
    if (const Opened check = quickCheck(why); check != Opened::Serves) {
        return check;
    }
    // The version is read before the rows: a write of another copy in between then only costs us the
    // skipping of writes that change nothing, never a value taken as stored that is not.
    rc = sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &dataVersion, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc, "prepare");
    }
    if (sqlite3_step(dataVersion) == SQLITE_ROW) {
        knownVersion = sqlite3_column_int64(dataVersion, 0);
    }
    sqlite3_reset(dataVersion);
    int skipped = 0;
    rc = readRows(db, values, skipped, false);
    if (rc != SQLITE_OK) {
        return failed(rc, "read");
    }
    // Rows the game can never read would be reported at every start: the store is rebuilt from the
    // rows that fit, and the file with all of them is kept aside.
    if (skipped > 0) {
        why = std::to_string(skipped) + (skipped == 1 ? " row does" : " rows do") + " not fit";
        return Opened::CannotServe;
    }
    rc = sqlite3_prepare_v2(db, upsertSql, -1, &upsert, nullptr);
    return rc == SQLITE_OK ? Opened::Serves : failed(rc, "prepare");
}

// Only the game's own table serves: a view, another key type, a missing constraint, an extra column,
// a trigger or an index on it would keep settings from being written, every run.
Opened Prefs::Impl::checkSchema(std::string& why) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name, sql FROM sqlite_master "
                                "WHERE lower(name) = 'prefs' OR lower(tbl_name) = 'prefs'",
                                -1, &query, nullptr);
    bool table = false;
    std::string other;
    while (rc == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW) {
        const StoredColumn type = column(query, 0), name = column(query, 1), sql = column(query, 2);
        if (type.bytes == "table" && name.bytes == "prefs" && sql.bytes == tableSql) {
            table = true;
        } else if (!(type.bytes == "index" && name.bytes == "sqlite_autoindex_prefs_1")) {
            other = type.bytes + " \"" + name.bytes + "\"";
        }
    }
    const int stepRc = rc == SQLITE_OK ? sqlite3_errcode(db) : rc;
    sqlite3_finalize(query);
    if (rc != SQLITE_OK || (stepRc != SQLITE_OK && stepRc != SQLITE_DONE && stepRc != SQLITE_ROW)) {
        const int code = rc != SQLITE_OK ? rc : stepRc;
        why = std::string("schema: ") + sqlite3_errstr(code);
        return isRefusedByTheMedium(code) ? Opened::CannotWrite : Opened::CannotServe;
    }
    if (!other.empty()) {
        why = "a prefs " + other + " of another shape than the game's";
        return Opened::CannotServe;
    }
    if (!table) {
        rc = sqlite3_exec(db, std::string(tableSql).c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why = std::string("create: ") + sqlite3_errmsg(db);
            return isRefusedByTheMedium(rc) ? Opened::CannotWrite : Opened::CannotServe;
        }
    }
    return Opened::Serves;
}

// Damage that reads still work around (a broken index page) fails every write: find it at open.
Opened Prefs::Impl::quickCheck(std::string& why) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &query, nullptr);
    std::string first;
    if (rc == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW) {
        first = column(query, 0).bytes;
    }
    rc = rc == SQLITE_OK ? sqlite3_errcode(db) : rc;
    sqlite3_finalize(query);
    if (first == "ok") {
        return Opened::Serves;
    }
    why = "check: " + (first.empty() ? std::string(sqlite3_errstr(rc)) : first.substr(0, 120));
    return first.empty() && isRefusedByTheMedium(rc) ? Opened::CannotWrite : Opened::CannotServe;
}

int Prefs::Impl::readRows(sqlite3* from, Values& into, int& skipped, bool report) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(from, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        auto row = PrefsRow::read(column(select, 0), column(select, 1), column(select, 2));
        if (auto* good = std::get_if<PrefsRow>(&row)) {
            into.insert_or_assign(std::move(good->key), std::move(good->value));
        } else if (++skipped <= PrefsRow::maxReportedRows && report) {
            log.warn("prefs: " + file.string() + ": skipped a row that does not fit (" +
                     std::get<std::string>(row) + ")");
        }
    }
    sqlite3_finalize(select);
    if (skipped > PrefsRow::maxReportedRows && report) {
        log.warn("prefs: " + file.string() + ": skipped " +
                 std::to_string(skipped - PrefsRow::maxReportedRows) + " more rows that do not fit");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Whatever of a store that cannot serve still reads: rows up to the first damaged page.
void Prefs::Impl::salvage(Values& into, int& skipped) {
    close();
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        readRows(reader, into, skipped, true);
    }
    sqlite3_close(reader);
}

// A folder or disk that takes no writes still holds the saved values: read them once, without locks
// or a journal when the folder cannot even hold those.
void Prefs::Impl::loadReadOnly(int& skipped) {
    close();
    values.clear();
    for (const bool immutable : {false, true}) {
        sqlite3* reader = nullptr;
        const std::string name = immutable ? uriOf(file) + "?immutable=1" : file.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        Values read;
        std::error_code error;
        const bool ok = std::filesystem::exists(file, error) &&
                        sqlite3_open_v2(name.c_str(), &reader, flags, nullptr) == SQLITE_OK &&
                        readRows(reader, read, skipped, true) == SQLITE_OK;
        sqlite3_close(reader);
        if (ok) {
            values = std::move(read);
            return;
        }
    }
}

std::optional<std::filesystem::path> Prefs::Impl::moveAside() {
    close();
    return detail::moveStoreAside(file);
}

template <class Rows> bool Prefs::Impl::writeAll(const Rows& rows) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : rows) {
        ok = ok && commit(key, value) == SQLITE_DONE;
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

int Prefs::Impl::commit(std::string_view key, const PrefValue& value) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, "text", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc;
}

// True while the file holds exactly `values`: nothing but our own commits since we read it, and none of
// ours failed. Once another copy of the game writes, we cannot tell which of our values it changed.
bool Prefs::Impl::fileStillHoldsWhatWeKnow() {
    if (!knownVersion) {
        return false;
    }
    const bool read = sqlite3_step(dataVersion) == SQLITE_ROW;
    const bool same = read && sqlite3_column_int64(dataVersion, 0) == *knownVersion;
    sqlite3_reset(dataVersion);
    if (!same) {
        knownVersion.reset();
    }
    return same;
}

void Prefs::Impl::write(std::string_view key, PrefValue value) {
    auto found = values.find(key);
    const bool alreadyHeld = found != values.end() && found->second == value;
    if (found != values.end()) {
        found->second = value;
    } else {
        found = values.emplace(std::string(key), value).first;
    }
    if (!persistent) {
        return;
    }
    // The value is on disk already (a start writes several keys the store holds): syncing it again
    // would only cost the time of a sync. Not so for one an open batch still holds.
    if (alreadyHeld && !heldFor(key) && fileStillHoldsWhatWeKnow()) {
        if (listener) {
            listener(key, value);
        }
        return;
    }
    if (batches > 0) {
        hold(key, value);
        return;
    }
    writeThrough(key, value);
}

PrefValue* Prefs::Impl::heldFor(std::string_view key) {
    for (auto& [k, v] : held) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

void Prefs::Impl::hold(std::string_view key, const PrefValue& value) {
    if (PrefValue* v = heldFor(key)) {
        *v = value;
    } else {
        held.emplace_back(std::string(key), value);
    }
}

// One transaction, one sync for the lot. Should it fail, each write takes the single path, which
// knows how to heal a damaged file and to report one that cannot be written.
void Prefs::Impl::commitHeld() {
    std::vector<std::pair<std::string, PrefValue>> rows;
    rows.swap(held);
    if (rows.empty() || !persistent) {
        return;
    }
    if (!writeAll(rows)) {
        for (const auto& [key, value] : rows) {
            if (!persistent) {
                break;
            }
            writeThrough(key, value);
        }
        return;
    }
    for (const auto& [key, value] : rows) {
        if (listener) {
            listener(key, value);
        }
    }
}

void Prefs::Impl::writeThrough(std::string_view key, const PrefValue& value) {
    // Immediate: a second copy of the game waits for the write lock instead of failing at once on a
    // read snapshot gone stale.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = commit(key, value);
        rc = rc == SQLITE_DONE ? sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) : rc;
        if (rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (rc == SQLITE_OK) {
        if (listener) {
            listener(key, value);
        }
        return;
    }
    // Damage found during a run: the values in memory are the whole store, so a sound file gets them.
    if (isDamage(rc)) {
        const std::string why = sqlite3_errmsg(db);
        Values all = std::move(values);
        const auto aside = moveAside();
        std::string reopenWhy;
        if (aside && open(reopenWhy) == Opened::Serves && writeAll(all)) {
            values = std::move(all);
            log.warn("prefs: " + file.string() + " was damaged during the run (" + why + "); moved it to " +
                     aside->string() + " and wrote every setting into a sound store");
            if (listener) {
                listener(key, value);
            }
            return;
        }
        values = std::move(all);
        persistent = false;
        reportFailure("cannot be repaired (" + why + ")");
        return;
    }
    // The value in memory did not reach the file: a later write of it must not be taken as done.
    knownVersion.reset();
    if ((rc & 0xff) == SQLITE_BUSY) {
        reportFailure("is in use by another copy of the game, which held it for over " +
                      std::to_string(busyTimeoutMs / 1000) + " s");
    } else {
        reportFailure("cannot be written (" + std::string(sqlite3_errmsg(db)) + ")");
    }
}

void Prefs::Impl::reportFailure(const std::string& what) {
    // One line per run: a full disk would otherwise log every coin picked up.
    if (failureReported) {
        return;
    }
    failureReported = true;
    log.error("prefs: " + file.string() + " " + what + "; progress of this run may not be kept");
}

Prefs::Prefs(std::filesystem::path file, Log& log) : impl_(std::make_unique<Impl>(std::move(file), log)) {
    Impl& s = *impl_;
    const std::string location = s.file.string();
    std::string why;
    Opened opened = s.open(why);
    if (opened == Opened::CannotServe) {
        Impl::Values kept;
        int skipped = 0;
        s.salvage(kept, skipped);
        const auto aside = s.moveAside();
        std::string reopenWhy;
        if (aside && s.open(reopenWhy) == Opened::Serves && s.writeAll(kept)) {
            s.values = std::move(kept);
            log.warn("prefs: " + location + " could not serve (" + why + "); moved it to " + aside->string() +
                     ", kept " + std::to_string(s.values.size()) + " settings that could be read" +
                     " and started a sound store");
            s.persistent = true;
            return;
        }
        opened = Opened::CannotWrite;
        why = aside ? reopenWhy : why + "; it cannot be moved aside";
    }
    if (opened == Opened::Serves) {
        s.persistent = true;
        return;
    }
    int skipped = 0;
    s.loadReadOnly(skipped);
    log.error("prefs: cannot write " + location + " (" + why + "); playing on the " +
              std::to_string(s.values.size()) + " saved settings, and progress of this run will not be kept");
}

Prefs::~Prefs() = default;

int Prefs::getInt(std::string_view key, int defaultValue) const {
    const auto found = impl_->values.find(key);
    if (found == impl_->values.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

void Prefs::setInt(std::string_view key, int value) {
    impl_->write(key, value);
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
    const auto found = impl_->values.find(key);
    if (found == impl_->values.end()) {
        return std::string(defaultValue);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    impl_->write(key, std::string(value));
}

bool Prefs::hasKey(std::string_view key) const {
    return impl_->values.contains(key);
}

void Prefs::save() {
    if (!impl_->persistent) {
        return;
    }
    // Every write is already durable in the journal; folding it in can wait when another copy of the
    // game is reading, so a busy store is no failure here.
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        impl_->reportFailure("could not be saved (" + std::string(sqlite3_errmsg(impl_->db)) + ")");
    }
}

bool Prefs::isPersistent() const {
    return impl_->persistent;
}

void Prefs::setCommitListener(CommitListener listener) {
    impl_->listener = std::move(listener);
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) {
    ++prefs_.impl_->batches;
}

Prefs::Batch::~Batch() {
    if (--prefs_.impl_->batches == 0) {
        prefs_.impl_->commitHeld();
    }
}

} // namespace platform
