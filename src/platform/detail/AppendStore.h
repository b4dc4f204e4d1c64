#pragma once

// Private to the platform: a SQLite file that rows are only appended to and read back from (the
// analytics events, the leaderboard's scores), opened and healed as every store of the game is.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {
class Log;
}

namespace platform::detail {

class AppendStore final {
public:
    /// Opens `file` through `openStoreFile`, makes its table with `schemaSql` and prepares `insertSql`
    /// (a table of another shape cannot take the rows, so the file counts as unreadable). `what` starts
    /// every line written to `log`, which must outlive this.
    AppendStore(const std::filesystem::path& file, std::string what, Log& log, const char* schemaSql,
                const char* insertSql);
    ~AppendStore();
    AppendStore(const AppendStore&) = delete;
    AppendStore& operator=(const AppendStore&) = delete;

    /// The insert statement, reset and ready to be bound; null when the store could not be set up.
    sqlite3_stmt* insert();
    /// Runs the bound insert; a failure is logged once per run (a full disk would log every row).
    void commitInsert();
    sqlite3* db() const { return db_; }
    /// False when the store fell back to memory for this run.
    bool persistent() const { return persistent_; }

    /// The text of a result column ("" for NULL).
    static std::string columnText(sqlite3_stmt* s, int column);
    static void bindText(sqlite3_stmt* s, int index, std::string_view text);

private:
    int setUp(sqlite3* opened, const char* schemaSql, const char* insertSql);
    void forget();

    std::filesystem::path file_;
    std::string what_;
    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool persistent_ = false;
    bool failureReported_ = false;
};

} // namespace platform::detail
