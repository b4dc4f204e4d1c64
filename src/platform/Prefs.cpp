#include "platform/Prefs.h"

#include "platform/Log.h"
#include "platform/detail/StoreFile.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

namespace platform {

namespace {

using Value = std::variant<int, std::string>;

constexpr const char* schemaSql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, "
                                  "kind TEXT NOT NULL CHECK (kind IN ('int','text')), value NOT NULL)";
constexpr const char* upsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

} // namespace

struct Prefs::Impl {
    Impl(std::filesystem::path file, Log& log) : file(std::move(file)), log(log) {}
    ~Impl() { close(); }

    void close();
    void forget();
    int setUp(sqlite3* opened);
    int load();
    void write(std::string_view key, Value value);
    void reportFailure(const char* what);

    std::filesystem::path file;
    Log& log;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::map<std::string, Value, std::less<>> values;
    bool persistent = false;
    bool failureReported = false;
};

void Prefs::Impl::forget() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    values.clear();
}

void Prefs::Impl::close() {
    forget();
    sqlite3_close(db);
    db = nullptr;
}

int Prefs::Impl::setUp(sqlite3* opened) {
    db = opened;
    int rc = sqlite3_exec(db, schemaSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = load();
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, upsertSql, -1, &upsert, nullptr);
    }
    return rc;
}

int Prefs::Impl::load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        // A database with a prefs table of some other shape is as unreadable as garbage.
        return SQLITE_CORRUPT;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int keySize = sqlite3_column_bytes(select, 0);
        const std::string_view kind = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (kind == "int") {
            const std::int64_t value = sqlite3_column_int64(select, 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                values.emplace(std::string(key, keySize), static_cast<int>(value));
            }
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            const int textSize = sqlite3_column_bytes(select, 2);
            values.emplace(std::string(key, keySize), std::string(text ? text : "", textSize));
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Prefs::Impl::write(std::string_view key, Value value) {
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
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        reportFailure("write");
    }
    sqlite3_reset(upsert);
    // The run goes on with the value even when the disk refused it.
    auto found = values.find(key);
    if (found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
}

void Prefs::Impl::reportFailure(const char* what) {
    // One line per run: a full disk would otherwise log every coin picked up.
    if (failureReported) {
        return;
    }
    failureReported = true;
    log.error(std::string("prefs: ") + what + " to " + file.string() + " failed: " + sqlite3_errmsg(db));
}

Prefs::Prefs(std::filesystem::path file, Log& log) : impl_(std::make_unique<Impl>(std::move(file), log)) {
    Impl& impl = *impl_;
    const detail::OpenedStore opened = detail::openStoreFile(
        impl.file, "prefs", log, [&impl](sqlite3* db) { return impl.setUp(db); }, [&impl] { impl.forget(); });
    impl.db = opened.db;
    impl.persistent = opened.persistent;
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
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        impl_->reportFailure("save");
    }
}

bool Prefs::isPersistent() const {
    return impl_->persistent;
}

} // namespace platform
