/*
 * Checks the Json reader on short texts held in the code. Lookups that miss, and texts that fail
 * to parse, give an absent value instead of an error, so chains of lookups need no checks between
 * them. The conversions to text and numbers are pinned by tables, and the last test covers the
 * depth limit and the message that explains a refusal.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

const char* const level = R"({"Easy": [5, "0", 0, " 2 "], "Hard": [0, 0, 0, 9], "Note": {"b": 1, "a": 2}})";

TEST(JsonTest, MissingMembersAndElementsAreAbsentAtEveryDepth) {
    const Json doc = Json::parse(level);
    ASSERT_FALSE(doc.isAbsent());
    EXPECT_TRUE(doc["Normal"].isAbsent());
    // The ways to miss: an index past the end, a name asked of an array, an index asked of an
    // object, and further steps from a value already absent.
    EXPECT_TRUE(doc["Easy"].at(4).isAbsent());
    EXPECT_TRUE(doc["Easy"]["0"].isAbsent());
    EXPECT_TRUE(doc.at(0).isAbsent());
    EXPECT_TRUE(doc["Normal"].at(0)["x"].isAbsent());
    EXPECT_EQ(doc["Normal"].text(), "");
    EXPECT_EQ(doc["Normal"].size(), 0u);
    EXPECT_EQ(doc["Easy"].size(), 4u);
    // Names come in the order of the document, not sorted: "b" stands before "a".
    EXPECT_EQ(doc["Note"].keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(doc["Hard"].at(3).asInt(), 9);
}

TEST(JsonTest, ValuesOutliveTheDocumentTheyCameFrom) {
    Json easy;
    {
        const Json doc = Json::parse(level);
        // The document is destroyed at the closing brace, so the value taken from it must keep its
        // own data alive.
        easy = doc["Easy"];
    }
    EXPECT_EQ(easy.at(0).text(), "5");
}

TEST(JsonTest, TextAndIntegerOfEachKindOfValue) {
    struct Case {
        const char* json;
        const char* text;
        std::optional<int> asInt;
    };
    // Text drops a string's quotes and writes containers without spaces. An integer may come from
    // a string with spaces or a plus sign, but not from a number written with a fraction or
    // exponent, even a whole one such as 4.0, nor from one past 2147483647, the largest 32-bit
    // int.
    const Case cases[] = {
        {"4", "4", 4},
        {"-3", "-3", -3},
        {"\"4\"", "4", 4},
        {"\" -7 \"", " -7 ", -7},
        {"\"+3\"", "+3", 3},
        {"4.5", "4.5", std::nullopt},
        {"4.0", "4.0", std::nullopt},
        {"1e3", "1000.0", std::nullopt},
        {"2147483647", "2147483647", 2147483647},
        {"2147483648", "2147483648", std::nullopt},
        {"\"12a\"", "12a", std::nullopt},
        {"\"\"", "", std::nullopt},
        {"\"say \\\"hi\\\"\"", "say \"hi\"", std::nullopt},
        {"null", "null", std::nullopt},
        {"true", "true", std::nullopt},
        {"[1, 2]", "[1,2]", std::nullopt},
        {"{\"a\": 1}", "{\"a\":1}", std::nullopt},
    };
    for (const Case& c : cases) {
        const Json value = Json::parse(c.json);
        ASSERT_FALSE(value.isAbsent()) << c.json;
        EXPECT_EQ(value.text(), c.text) << c.json;
        EXPECT_EQ(value.asInt(), c.asInt) << c.json;
    }
}

TEST(JsonTest, KindReaders) {
    const Json doc = Json::parse(R"({"n": 2.5, "s": "2.5", "w": "inf", "z": null, "t": "x"})");
    EXPECT_TRUE(doc.isObject());
    EXPECT_TRUE(doc["n"].isNumber());
    EXPECT_TRUE(doc["z"].isNull());
    // A missing member is not null: "z" is there and holds null, "absent" is not there.
    EXPECT_FALSE(doc["absent"].isNull());
    EXPECT_EQ(doc["n"].asNumber(), 2.5);
    EXPECT_EQ(doc["s"].asNumber(), 2.5);
    // Common number parsers accept the word "inf", but here it must not count as a number.
    EXPECT_EQ(doc["w"].asNumber(), std::nullopt);
    EXPECT_EQ(doc["t"].asString(), "x");
    EXPECT_EQ(doc["n"].asString(), std::nullopt);
}

TEST(JsonTest, MalformedInputIsAbsent) {
    // Besides broken syntax this covers text after a complete value, single quotes, and a string
    // that is not valid UTF-8.
    for (const char* text : {"", "   ", "{", "{\"a\":}", "[1, 2", "nope", "{} x", "{'a': 1}", "\"\xff\""}) {
        EXPECT_TRUE(Json::parse(text).isAbsent()) << text;
    }
    // A UTF-8 byte order mark before the document is skipped.
    EXPECT_EQ(Json::parse("\xEF\xBB\xBF{\"a\": 1}")["a"].asInt(), 1);
}

// From a bug report: 80,000 levels of "[[[" in a map file (160 KB) overflowed the stack.
TEST(JsonTest, NestingIsLimitedAndSaysWhy) {
    // Wraps the inner text in arrays: a depth of 2 gives "[[1]]".
    const auto nested = [](int depth, std::string inner = "1") {
        return std::string(static_cast<std::size_t>(depth), '[') + inner +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    std::string problem;
    EXPECT_EQ(Json::parse(nested(Json::maxDepth), &problem).size(), 1u);
    EXPECT_TRUE(problem.empty());
    // Arrays and objects count together: the last text has 1 + 40 + 1 + 40 = 82 levels, though
    // neither run of arrays passes 64. The unclosed brackets must be reported as too deep, not as
    // bad syntax.
    for (const std::string& text : {nested(Json::maxDepth + 1), nested(80000), std::string(80000, '['),
                                    "{\"a\": " + nested(40, "{\"b\": " + nested(40) + "}") + "}"}) {
        // Cleared so that a message from the pass before cannot satisfy the check.
        problem.clear();
        EXPECT_TRUE(Json::parse(text, &problem).isAbsent());
        EXPECT_EQ(problem, "nested deeper than 64 levels");
    }
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string quoted = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
    EXPECT_EQ(Json::parse(quoted, &problem).size(), 1u);
    // One unclosed brace is well within the depth limit, so the other message is due.
    EXPECT_TRUE(Json::parse("{", &problem).isAbsent());
    EXPECT_EQ(problem, "not valid JSON");
}

} // namespace
} // namespace platform
