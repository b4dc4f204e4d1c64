#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

/// One value of the store: a 32-bit integer or a text.
using PrefValue = std::variant<int, std::string>;

/// A column of a stored row as the database hands it over, without the database.
struct StoredColumn {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    std::int64_t integer = 0; ///< for Integer
    std::string bytes;        ///< for Text and Blob
};

/// What one row of `prefs(key, kind, value)` means, or why the store skips it. The store's own rows
/// are a text key, kind "int" with a 32-bit integer or kind "text" with a text; a file written by
/// anything else may hold any type in any column, and such a row is skipped, never trusted.
struct PrefsRow {
    /// A file with thousands of bad rows says enough in a few lines, then counts the rest.
    static constexpr int maxReportedRows = 8;

    std::string key;
    PrefValue value;

    /// The row, or the reason it cannot be read ("kind is NULL", "int value 4294967296 is beyond 32 bits").
    static std::variant<PrefsRow, std::string> read(const StoredColumn& key, const StoredColumn& kind,
                                                    const StoredColumn& value);
};

} // namespace platform
