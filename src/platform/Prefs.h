#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Log;

/// Integer and text values by key, kept in SQLite (`prefs(key, kind, value)`).
/// Every write is committed when it is made, so a killed process loses nothing written before it.
/// A key written as one kind reads as the default through the other kind.
class Prefs final {
public:
    /// Opens (or creates) the store at `file`. A file that is not a readable database is moved aside
    /// and the store starts empty; a store that cannot be opened at all lives in memory for this run.
    /// Both cases write one line to `log`, which must outlive the store.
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
