/*
 * Keeps app events in an SQLite table by way of detail::AppendStore, which sits inside Impl so
 * that the header needs neither it nor the JSON library. append() writes through the store's own
 * insert statement, while all() prepares a select for each call. Both rely on the column order
 * time, name, parameters.
 */
#include "platform/sdk/EventStore.h"

#include "platform/Log.h"
#include "platform/detail/AppendStore.h"

#include <nlohmann/json.hpp>

namespace platform::sdk {

namespace {
constexpr const char* schemaSql = "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "time TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL)";
constexpr const char* insertSql = "INSERT INTO events(time, name, parameters) VALUES (?1, ?2, ?3)";
constexpr const char* selectSql = "SELECT time, name, parameters FROM events ORDER BY id";

std::string parametersJson(const EventParameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        // A repeated key keeps its last value, and the object sorts its keys: b=1, a=2, b=3 is
        // stored as {"a":"2","b":"3"}.
        object[key] = value;
    }
    // Invalid UTF-8 from a caller is kept readable rather than refused.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

struct EventStore::Impl {
    Impl(const std::filesystem::path& file, Log& log) : store(file, "analytics", log, schemaSql, insertSql) {}
    detail::AppendStore store;
};

EventStore::EventStore(const std::filesystem::path& file, Log& log)
    : impl_(std::make_unique<Impl>(file, log)) {}

EventStore::~EventStore() = default;

void EventStore::append(const std::string& time, std::string_view name, const EventParameters& parameters) {
    sqlite3_stmt* insert = impl_->store.insert();
    // With no insert statement to fill, the event is dropped without an error to the caller.
    if (insert == nullptr) {
        return;
    }
    const std::string params = parametersJson(parameters);
    // Bind positions count from 1, matching ?1 to ?3 in insertSql; the columns read in all() count
    // from 0.
    detail::AppendStore::bindText(insert, 1, time);
    detail::AppendStore::bindText(insert, 2, name);
    detail::AppendStore::bindText(insert, 3, params);
    impl_->store.commitInsert();
}

std::vector<StoredEvent> EventStore::all() const {
    std::vector<StoredEvent> out;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(impl_->store.db(), selectSql, -1, &select, nullptr) != SQLITE_OK) {
        return out;
    }
    while (sqlite3_step(select) == SQLITE_ROW) {
        out.push_back({detail::AppendStore::columnText(select, 0), detail::AppendStore::columnText(select, 1),
                       detail::AppendStore::columnText(select, 2)});
    }
    // The statement belongs to this call and has to be released before the connection can close
    // cleanly.
    sqlite3_finalize(select);
    return out;
}

bool EventStore::isPersistent() const {
    return impl_->store.persistent();
}

} // namespace platform::sdk
