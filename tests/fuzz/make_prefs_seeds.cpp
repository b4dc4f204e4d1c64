// (SQLite's own parser stops at a few dozen nested selects, so the deep seed stays below that.)
// Writes the prefs fuzzer's seed stores into a folder: the game's store small and large, stores of
// other shapes, rows that do not fit, a view nested deep, a damaged index, and a file that is no
// database. Databases are made at build time, not committed.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Ends in a semicolon, so a seed can append its own statements directly after it.
const std::string gameTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                              "('int','text')), value NOT NULL);";

// Removes a file left by an earlier run first, since CREATE TABLE would fail on a table that is
// already there. Returns false once the reason is printed.
bool make(const std::filesystem::path& file, const std::string& sql) {
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    char* error = nullptr;
    // DELETE journal mode keeps the whole store in one file, with no write-ahead log beside it.
    // When the open fails, the exec is skipped and error stays null, so the message comes from the
    // handle.
    const bool ok = sqlite3_open(file.string().c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, ("PRAGMA journal_mode=DELETE;" + sql).c_str(), nullptr, nullptr,
                                 &error) == SQLITE_OK;
    if (!ok) {
        std::fprintf(stderr, "make_prefs_seeds: %s: %s\n", file.string().c_str(),
                     error ? error : sqlite3_errmsg(db));
    }
    sqlite3_free(error);
    // Closed on failure too, because sqlite3_open normally hands back a handle even when it
    // reports an error.
    sqlite3_close(db);
    return ok;
}

// The recursive query counts i from 1 to n. The value is pasted in as an SQL expression, while
// kind and prefix become quoted text: rows(20, "int", "i") inserts ('key 1', 'int', 1) up to ('key
// 20', 'int', 20). An n below 1 still gives one row.
std::string rows(int n, const std::string& kind, const std::string& value,
                 const std::string& prefix = "key ") {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
           ") INSERT INTO prefs(key, kind, value) SELECT '" + prefix + "' || i, '" + kind + "', " + value +
           " FROM n;";
}

// Wraps the select once per turn, so depth 0 reads t directly and depth 12 gives thirteen selects
// in all.
std::string nestedView(int depth) {
    std::string select = "SELECT key, kind, value FROM t";
    for (int i = 0; i < depth; ++i) {
        select = "SELECT key, kind, value FROM (" + select + ")";
    }
    return "CREATE TABLE t(key, kind, value); INSERT INTO t VALUES ('level unlock', 'int', 3);"
           " CREATE VIEW prefs AS " +
           select + ";";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_prefs_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // File name, then the SQL that fills it. In bad_rows, 1 << 40 does not fit 32 bits, and the
    // NULL key gets in because SQLite allows NULL in a primary key that is not an INTEGER one.
    const std::vector<std::pair<const char*, std::string>> seeds = {
        {"small",
         gameTable +
             "INSERT INTO prefs VALUES ('level unlock', 'int', 12), ('isGameSuccess', 'text', 'TRUE');"},
        {"large", gameTable + rows(3000, "int", "i") + rows(1, "text", "printf('%.*c', 2000, 'x')", "text ")},
        {"bad_rows",
         gameTable + "INSERT INTO prefs VALUES (NULL, 'int', 1), ('t', 'int', 'x'), ('w', 'int', 1 << 40),"
                     " ('b', 'text', x'00'), ('r', 'int', 2.5);"},
        {"no_primary_key",
         "CREATE TABLE prefs(key TEXT, kind TEXT, value); INSERT INTO prefs VALUES ('a', NULL, 1),"
         " ('a', 'int', 2), ('b', 'text', 'x');"},
        {"integer_key",
         "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT, value); INSERT INTO prefs VALUES "
         "(5, 'int', 1);"},
        {"extra_column",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, x NOT NULL "
         "DEFAULT 0); INSERT INTO prefs(key, kind, value) VALUES ('a', 'int', 1);"},
        {"trigger",
         gameTable + "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        {"index_on_value", gameTable + "CREATE UNIQUE INDEX v ON prefs(value);" + rows(20, "int", "i")},
        {"deep_view", nestedView(12)},
    };
    bool ok = true;
    for (const auto& [name, sql] : seeds) {
        // The call stands left of the &&, so one failed seed does not keep the later ones from
        // being made.
        ok = make(dir / name, sql) && ok;
    }
    // A damaged index page: the table still reads, writes would fail.
    const std::filesystem::path damaged = dir / "damaged_index";
    std::filesystem::copy_file(dir / "large", damaged, std::filesystem::copy_options::overwrite_existing);
    {
        // Opening for both reading and writing keeps the contents; writing alone would truncate
        // the file.
        std::fstream out(damaged, std::ios::binary | std::ios::in | std::ios::out);
        // Goes back 12288 bytes from the end, three pages of 4096. The 3000 bytes written from
        // there stay within one page of that size, so the neighbouring pages keep their contents.
        out.seekp(-4096 * 3, std::ios::end);
        for (int i = 0; i < 3000; ++i) {
            out.put(static_cast<char>(0xA5));
        }
    }
    std::ofstream(dir / "not_a_database", std::ios::binary) << "this is not a database\n";
    std::ofstream(dir / "empty", std::ios::binary);
    return ok ? 0 : 1;
}
