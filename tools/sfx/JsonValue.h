#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sfx {

/// A parse or shape error in a recipe; the message says where and what.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A parsed JSON value. The tool carries its own small reader so that it needs nothing beyond the
/// standard library; recipes are a few hundred bytes, so plain trees and copies are fine.
class JsonValue final {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue, std::less<>>;

    JsonValue() = default;
    explicit JsonValue(bool b) : value_(b) {}
    explicit JsonValue(double d) : value_(d) {}
    explicit JsonValue(std::string s) : value_(std::move(s)) {}
    explicit JsonValue(Array a) : value_(std::move(a)) {}
    explicit JsonValue(Object o) : value_(std::move(o)) {}

    /// Parses a whole document; throws RecipeError with line and column on malformed input.
    static JsonValue parse(std::string_view text);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    bool asBool() const { return std::get<bool>(value_); }
    double asNumber() const { return std::get<double>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    const Array& asArray() const { return std::get<Array>(value_); }
    const Object& asObject() const { return std::get<Object>(value_); }

    /// A short name of the value's kind for error messages ("number", "object", ...).
    std::string_view kindName() const;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

} // namespace sfx
