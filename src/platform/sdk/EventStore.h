#pragma once

#include "platform/sdk/AnalyticsService.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Log;
}

namespace platform::sdk {

/// One stored app event.
struct StoredEvent {
    std::string time; ///< "YYYY-MM-DD HH:MM:SS", local
    std::string name;
    std::string parameters; ///< a JSON object of the parameters' texts
};

/// The simulated analytics SDK's record: `events(id, time, name, parameters)` in SQLite, each event
/// committed when it is appended. Names and parameters are stored as data, whatever they hold.
/// Opened and healed as the preferences are: a file that is not a readable database is moved aside.
class EventStore final {
public:
    EventStore(const std::filesystem::path& file, Log& log);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    void append(const std::string& time, std::string_view name, const EventParameters& parameters);
    /// Every event stored so far (this run's and earlier runs'), oldest first.
    std::vector<StoredEvent> all() const;
    bool isPersistent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::sdk
