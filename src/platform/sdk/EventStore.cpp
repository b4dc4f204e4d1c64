#include "platform/sdk/EventStore.h"

#include "platform/Log.h"
#include "platform/detail/StoreFile.h"

#include <nlohmann/json.hpp>

namespace platform::sdk {

namespace {
constexpr const char* schemaSql = "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "time TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL)";
constexpr const char* insertSql = "INSERT INTO events(time, name, parameters) VALUES (?1, ?2, ?3)";
constexpr const char* selectSql = "SELECT time, name, parameters FROM events ORDER BY id";

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

std::string parametersJson(const EventParameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        object[key] = value;
    }
    // Invalid UTF-8 from a caller is kept readable rather than refused.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

struct EventStore::Impl {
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

EventStore::EventStore(const std::filesystem::path& file, Log& log)
    : impl_(std::make_unique<Impl>(file, log)) {
    Impl& impl = *impl_;
    const detail::OpenedStore opened = detail::openStoreFile(
        file, "analytics", log, [&impl](sqlite3* db) { return impl.setUp(db); }, [&impl] { impl.forget(); });
    impl.db = opened.db;
    impl.persistent = opened.persistent;
}

EventStore::~EventStore() = default;

void EventStore::append(const std::string& time, std::string_view name, const EventParameters& parameters) {
    Impl& impl = *impl_;
    if (!impl.insert) {
        return;
    }
    const std::string params = parametersJson(parameters);
    sqlite3_reset(impl.insert);
    sqlite3_bind_text(impl.insert, 1, time.data(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(impl.insert, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(impl.insert, 3, params.data(), static_cast<int>(params.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(impl.insert) != SQLITE_DONE && !impl.failureReported) {
        // One line per run: a full disk would otherwise log every event.
        impl.failureReported = true;
        impl.log.error("analytics: write to " + impl.file.string() + " failed: " + sqlite3_errmsg(impl.db));
    }
    sqlite3_reset(impl.insert);
}

std::vector<StoredEvent> EventStore::all() const {
    std::vector<StoredEvent> out;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(impl_->db, selectSql, -1, &select, nullptr) != SQLITE_OK) {
        return out;
    }
    while (sqlite3_step(select) == SQLITE_ROW) {
        out.push_back({columnText(select, 0), columnText(select, 1), columnText(select, 2)});
    }
    sqlite3_finalize(select);
    return out;
}

bool EventStore::isPersistent() const {
    return impl_->persistent;
}

} // namespace platform::sdk
