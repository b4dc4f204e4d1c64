/*
 * Turns the three raw columns of a stored row into a typed setting, or into a text saying why the
 * row does not fit. Key, kind and value are checked in that order, and the first mismatch ends the
 * read; Prefs counts such rows and may log the text.
 */
#include "platform/PrefsRow.h"

#include <limits>

namespace platform {

namespace {

const char* typeName(StoredColumn::Type type) {
    switch (type) {
    case StoredColumn::Type::Null:
        return "NULL";
    case StoredColumn::Type::Integer:
        return "an integer";
    case StoredColumn::Type::Real:
        return "a real number";
    case StoredColumn::Type::Text:
        return "a text";
    case StoredColumn::Type::Blob:
        return "a blob";
    }
    return "unknown";
}

} // namespace

std::variant<PrefsRow, std::string> PrefsRow::read(const StoredColumn& key, const StoredColumn& kind,
                                                   const StoredColumn& value) {
    if (key.type != StoredColumn::Type::Text) {
        return std::string("key is ") + typeName(key.type);
    }
    // Only the message gets the key cut to 80 bytes; a row that fits keeps it whole.
    const std::string where = "key \"" + key.bytes.substr(0, 80) + "\": ";
    if (kind.type != StoredColumn::Type::Text) {
        return where + "kind is " + typeName(kind.type);
    }
    if (kind.bytes == "int") {
        if (value.type != StoredColumn::Type::Integer) {
            return where + "int value is " + typeName(value.type);
        }
        // SQLite integers have 64 bits, so the range is checked before the cast: 2147483647
        // passes, 2147483648 is refused instead of changing value.
        if (value.integer < std::numeric_limits<int>::min() ||
            value.integer > std::numeric_limits<int>::max()) {
            return where + "int value " + std::to_string(value.integer) + " is beyond 32 bits";
        }
        return PrefsRow{key.bytes, static_cast<int>(value.integer)};
    }
    if (kind.bytes == "text") {
        // A blob is refused even when its bytes would read as text.
        if (value.type != StoredColumn::Type::Text) {
            return where + "text value is " + typeName(value.type);
        }
        return PrefsRow{key.bytes, value.bytes};
    }
    // Kinds match by exact bytes, so "INT" ends here too.
    return where + "unknown kind \"" + kind.bytes.substr(0, 20) + "\"";
}

} // namespace platform
