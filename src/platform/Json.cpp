/*
 * Parses JSON text into a tree and hands out light views of its values. A view pairs shared
 * ownership of the whole document with a pointer to one node, so any view keeps the tree alive.
 * Lookups return further views, and each accessor checks the node's type first, so an absent value
 * passes through a chain of lookups and ends as an empty result.
 */
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Ordered, so keys() lists members as the file has them.
using Tree = nlohmann::ordered_json;

// `node` must not be null and must point to a Tree, since the cast checks neither; callers test
// `node_` first.
const Tree& tree(const void* node) {
    return *static_cast<const Tree*>(node);
}

// The result is a view into the caller's text. For " 42\n" the first kept index is 1 and the last
// 2, giving length 2; blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Succeeds only if the number uses up the whole trimmed text: "4.5" read as int stops at the point
// and gives nothing, as does a value out of range. "+5" loses its plus; "+-5" keeps it and is
// rejected.
template <typename Number> std::optional<Number> wholeNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars takes a '-' but not a '+'.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Views hold raw addresses into `root`, so the tree must not change once parse() has handed out
// the first view.
struct Json::Document {
    Tree root;
};

bool Json::nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket passes, the 65th refuses the text. Whether brackets match is
            // left to the parser.
            if (++depth > maxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string Json::tooDeepProblem() {
    return "nested deeper than " + std::to_string(maxDepth) + " levels";
}

Json Json::parse(std::string_view text, std::string* problem) {
    // The library's parser keeps its own stack, but copying, printing or walking a tree of 80,000
    // levels recurses once per level: refuse such a document before it becomes a tree.
    if (nestsTooDeep(text)) {
        if (problem) {
            *problem = tooDeepProblem();
        }
        return {};
    }
    auto document = std::make_shared<Document>();
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    document->root = Tree::parse(text.begin(), text.end(), nullptr, false);
    if (document->root.is_discarded()) {
        if (problem) {
            *problem = "not valid JSON";
        }
        return {};
    }
    // Taken before the move, which leaves `document` null; the Document itself stays at the same
    // address.
    const void* root = &document->root;
    return Json(std::move(document), root);
}

bool Json::isObject() const {
    return node_ && tree(node_).is_object();
}
bool Json::isArray() const {
    return node_ && tree(node_).is_array();
}
bool Json::isString() const {
    return node_ && tree(node_).is_string();
}
bool Json::isNumber() const {
    return node_ && tree(node_).is_number();
}
bool Json::isNull() const {
    return node_ && tree(node_).is_null();
}

Json Json::operator[](std::string_view key) const {
    if (!isObject()) {
        return {};
    }
    const Tree& object = tree(node_);
    const auto found = object.find(key);
    if (found == object.end()) {
        return {};
    }
    return Json(document_, &*found);
}

Json Json::at(std::size_t index) const {
    // The library does not check the index on a const array, so it has to be checked here.
    if (!isArray() || index >= tree(node_).size()) {
        return {};
    }
    return Json(document_, &tree(node_)[index]);
}

std::size_t Json::size() const {
    // The library reports size 1 for a string or a number, hence the type test.
    return isObject() || isArray() ? tree(node_).size() : 0;
}

std::vector<std::string> Json::keys() const {
    std::vector<std::string> names;
    if (isObject()) {
        for (const auto& member : tree(node_).items()) {
            names.push_back(member.key());
        }
    }
    return names;
}

std::string Json::text() const {
    if (!node_) {
        return {};
    }
    const Tree& value = tree(node_);
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Compact output with UTF-8 kept as it is; invalid bytes are replaced, where the default
    // handler would throw.
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::optional<int> Json::asInt() const {
    if (isString() || isNumber()) {
        // Going through the text is what rejects 4.0 and 1e3: the latter prints as "1000.0", and
        // reading stops at the point.
        return wholeNumber<int>(text());
    }
    return std::nullopt;
}

std::optional<double> Json::asNumber() const {
    if (isNumber()) {
        return tree(node_).get<double>();
    }
    if (!isString()) {
        return std::nullopt;
    }
    // from_chars also reads "inf" and "nan", which no content file means as a number.
    const auto value = wholeNumber<double>(tree(node_).get_ref<const std::string&>());
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> Json::asString() const {
    if (isString()) {
        return tree(node_).get<std::string>();
    }
    return std::nullopt;
}

} // namespace platform
