#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A read-only view of one value in a parsed JSON document. Looking up a member or an element that is
/// not there gives an absent value rather than an error, so a chain such as `doc["Easy"].at(3)` is
/// always safe to write. Copies are cheap: they share the parsed document.
class Json final {
public:
    /// An absent value.
    Json() = default;

    /// Deepest nesting of arrays and objects a document may have. The game's own files nest five
    /// levels at most (a map's layers, objects, their properties); refusing anything far deeper keeps
    /// a hostile file from exhausting the stack of whatever walks the tree.
    static constexpr int maxDepth = 64;

    /// Parses `text`; malformed input, or input nested deeper than `maxDepth`, gives an absent value,
    /// and `problem` (when given) says which of the two it was. Never throws.
    static Json parse(std::string_view text, std::string* problem = nullptr);
    /// True when arrays and objects in `text` nest deeper than `maxDepth` (brackets inside strings do
    /// not count). Reads the text once, without recursion.
    static bool nestsTooDeep(std::string_view text);
    /// The line a reader writes for a refused deep document: "nested deeper than 64 levels".
    static std::string tooDeepProblem();

    bool isAbsent() const { return node_ == nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isNull() const;

    /// The member named `key`; absent when this is not an object or has no such member.
    Json operator[](std::string_view key) const;
    /// The element at `index`; absent when this is not an array or the index is out of range.
    Json at(std::size_t index) const;
    /// Members of an object or elements of an array; 0 for anything else.
    std::size_t size() const;
    /// Member names of an object in document order; empty for anything else.
    std::vector<std::string> keys() const;

    /// A string's content unquoted; any other value as JSON text (4 -> "4", null -> "null");
    /// "" when absent.
    std::string text() const;
    /// The value's text read as a 32-bit decimal integer (optional sign, surrounding white space
    /// allowed), so 4 and "4" both give 4; 4.5, 4.0 and 1e3 give nothing.
    std::optional<int> asInt() const;
    /// A number, or a string holding exactly a decimal number.
    std::optional<double> asNumber() const;
    /// A string's content.
    std::optional<std::string> asString() const;

private:
    struct Document;
    Json(std::shared_ptr<const Document> document, const void* node)
        : document_(std::move(document)), node_(node) {}

    // The node is a value inside *document_; its type stays out of this header so that users of the
    // reader do not compile the JSON library.
    std::shared_ptr<const Document> document_;
    const void* node_ = nullptr;
};

} // namespace platform
