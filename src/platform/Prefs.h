#pragma once

#include "platform/PrefsRow.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Log;

/// Integer and text values by key, kept in SQLite (`prefs(key, kind, value)`).
/// Every write is committed when it is made, so a killed process loses nothing written before it.
/// A key written as one kind reads as the default through the other kind. Another copy of the game on
/// the same file waits its turn for each write (up to `busyTimeoutMs`).
class Prefs final {
public:
    /// How long a write waits for another copy of the game to finish its own. A write takes a few
    /// milliseconds, so only a copy stopped in a debugger holds the store this long.
    static constexpr int busyTimeoutMs = 5000;

    /// Opens (or creates) the store at `file`. A store that cannot serve (not a database, damaged, a
    /// table of another shape) is moved aside, the rows that can still be read are kept, and a sound
    /// store is started; a row that does not fit is skipped. A store that cannot be written (a
    /// read-only folder, a full disk) plays on its saved values in memory for this run. Each case
    /// writes one line to `log`, which must outlive the store.
    Prefs(std::filesystem::path file, Log& log);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setString(std::string_view key, std::string_view value);
    /// True when the key holds a value of either kind.
    bool hasKey(std::string_view key) const;
    /// Folds the write-ahead log into the database file and syncs it.
    void save();
    /// False when the store fell back to memory: nothing written this run will be kept.
    bool isPersistent() const;

    /// While one lives, writes are held (reads see them at once) and go to disk in one transaction
    /// when the outermost ends: a hand-over of several keys syncs once instead of once a key, and
    /// after a kill the file holds all of them or none.
    class Batch final {
    public:
        explicit Batch(Prefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };

    /// Called after each write is on disk, with its key and value (durability checks trace it).
    using CommitListener = std::function<void(std::string_view key, const PrefValue& value)>;
    void setCommitListener(CommitListener listener);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
