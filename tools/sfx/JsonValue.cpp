/*
 * Parses JSON text into a JsonValue tree in one pass by recursive descent. JsonValue::parse runs a
 * Parser over the text; document() reads one value, and value() picks a reader by the first
 * character, with objects and arrays calling back into value() for their contents. All readers
 * share one cursor, pos_, and leave it just past what they read. Any error throws RecipeError from
 * fail(), which derives its position from that cursor, so a caller gets a whole tree or none.
 */
#include "JsonValue.h"

#include <cctype>
#include <cstdlib>

namespace sfx {
namespace {

class Parser final {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue v = value();
        skipSpace();
        if (pos_ != text_.size()) {
            fail("unexpected text after the end of the document");
        }
        return v;
    }

private:
    // Not a copy: the caller's text must stay alive while the parser runs. The finished tree owns
    // its strings.
    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;

    [[noreturn]] void fail(std::string_view what) const {
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            column = text_[i] == '\n' ? 1 : column + 1;
            line += text_[i] == '\n' ? 1 : 0;
        }
        throw RecipeError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                          std::string(what));
    }

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    }

    // Skips white space and leaves the cursor on the returned character, so callers still have to
    // step over it.
    char peek() {
        skipSpace();
        if (pos_ >= text_.size()) {
            fail("unexpected end of the document");
        }
        return text_[pos_];
    }

    void expect(char c) {
        if (peek() != c) {
            fail(std::string("expected '") + c + "'");
        }
        ++pos_;
    }

    bool literal(std::string_view word) {
        // Near the end substr yields a shorter piece, which compares unequal.
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    // depth_ counts the values now open: 64 levels pass and the 65th fails. Each successful return
    // must undo its increment, or siblings would count as nesting.
    JsonValue value() {
        // Recipes are shallow; a bound keeps a hostile file from exhausting the stack.
        if (++depth_ > 64) {
            fail("nesting too deep");
        }
        JsonValue v = valueBody();
        --depth_;
        return v;
    }

    JsonValue valueBody() {
        char c = peek();
        if (c == '{') {
            return object();
        }
        if (c == '[') {
            return array();
        }
        if (c == '"') {
            return JsonValue(string());
        }
        if (literal("true")) {
            return JsonValue(true);
        }
        if (literal("false")) {
            return JsonValue(false);
        }
        if (literal("null")) {
            return JsonValue();
        }
        return number();
    }

    JsonValue object() {
        expect('{');
        JsonValue::Object members;
        if (peek() == '}') {
            ++pos_;
            return JsonValue(std::move(members));
        }
        while (true) {
            if (peek() != '"') {
                fail("expected a member name in double quotes");
            }
            std::string key = string();
            expect(':');
            // The second value is parsed before the duplicate is noticed, so the reported position
            // lies after it.
            if (!members.emplace(key, value()).second) {
                fail("member \"" + key + "\" appears twice");
            }
            if (peek() == '}') {
                ++pos_;
                return JsonValue(std::move(members));
            }
            // After a comma the loop demands another name, so {"a":1,} is an error.
            expect(',');
        }
    }

    JsonValue array() {
        expect('[');
        JsonValue::Array items;
        if (peek() == ']') {
            ++pos_;
            return JsonValue(std::move(items));
        }
        while (true) {
            items.push_back(value());
            if (peek() == ']') {
                ++pos_;
                return JsonValue(std::move(items));
            }
            expect(',');
        }
    }

    std::string string() {
        expect('"');
        std::string out;
        // Reads raw characters without skipSpace, since blanks belong to the string. An escaped
        // quote is consumed by escape() and so does not end the loop.
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\\') {
                out += escape();
            } else if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character inside a string");
            } else {
                out += c;
            }
        }
        if (pos_ >= text_.size()) {
            fail("unterminated string");
        }
        ++pos_;
        return out;
    }

    char escape() {
        if (pos_ >= text_.size()) {
            fail("unterminated string");
        }
        switch (text_[pos_++]) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '/':
            return '/';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            // Recipes are plain ASCII; \uXXXX and the rarer escapes have no use in them.
            fail("unsupported escape in a string");
        }
    }

    // Collects every character that could belong to a number, then lets strtod judge the whole
    // token: "1-2" is collected entirely, strtod stops after the 1, and the token is refused.
    JsonValue number() {
        std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                std::string_view("+-.eE").find(text_[pos_]) != std::string_view::npos)) {
            ++pos_;
        }
        if (start == pos_) {
            fail("expected a value");
        }
        // strtod needs a terminated string, which a view into the text does not give.
        std::string token(text_.substr(start, pos_ - start));
        char* end = nullptr;
        double d = std::strtod(token.c_str(), &end);
        if (end != token.c_str() + token.size()) {
            // Moves back so that the error points at the number's first character.
            pos_ = start;
            fail("malformed number \"" + token + "\"");
        }
        return JsonValue(d);
    }
};

} // namespace

JsonValue JsonValue::parse(std::string_view text) {
    return Parser(text).document();
}

std::string_view JsonValue::kindName() const {
    // The order must match the alternatives of value_'s variant: index 2 is double, hence
    // "number".
    static constexpr std::string_view names[] = {"null", "boolean", "number", "string", "array", "object"};
    return names[value_.index()];
}

} // namespace sfx
