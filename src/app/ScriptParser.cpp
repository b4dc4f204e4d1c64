/*
 * Turns script text into a list of checked actions sorted by frame. Each line passes through the
 * same stages: comment test, splitting into words, frame number, verb and argument count from a
 * table, then the values of the arguments. The first fault ends the parse with one message and no
 * actions, so a caller never gets half a script. Code that plays the actions can therefore index
 * and convert arguments without checking them again.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace {

// How many arguments a verb takes, both ends included. The message for a wrong count names minArgs
// alone, which is enough while both numbers are equal in every row of the table.
struct Shape {
    std::size_t minArgs;
    std::size_t maxArgs;
};

// A new verb needs a row here, any rules for its values in checkArgs, and a branch in the runner.
// Without the row, parse refuses it as unknown.
const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"key", {2, 2}},         {"tap", {1, 1}},
        {"press", {1, 1}},       {"release", {1, 1}},
        {"drag", {3, 3}},        {"touch", {3, 3}},
        {"screenshot", {1, 1}},  {"expect-scene", {1, 1}},
        {"expect-pref", {2, 2}}, {"expect-objects", {3, 3}},
        {"expect-log", {1, 1}},  {"quit", {0, 0}},
    };
    return table;
}

bool isComment(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] == '#';
}

/// Splits a line into words; a word in double quotes may hold spaces (\" and \\ escape).
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // The word is pushed even when it stays empty, so "" in a script is a real, empty
        // argument.
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The backslash makes whatever follows it literal, not just a quote or another
                // backslash. One at the very end of the line has nothing to escape and is kept as
                // it is.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed double quote";
                return false;
            }
        } else {
            // Quotes matter only at the start of a word: a"b c" splits into a"b and c".
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// True only if the whole text is one number that fits T. from_chars takes no leading space or plus
// sign, and the test on p refuses leftovers such as the x in "12x".
template <class T> bool toNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Returns what is wrong with the argument values, or an empty string. It indexes args directly, so
// the count must have been checked against the table before.
std::string checkArgs(const ScriptAction& a) {
    const auto& args = a.args;
    if (a.verb == "key" && args[0] != "down" && args[0] != "up") {
        return "key wants down or up, not \"" + args[0] + "\"";
    }
    if (a.verb == "touch") {
        float v = 0;
        if (args[0] != "down" && args[0] != "move" && args[0] != "up") {
            return "touch wants down, move or up, not \"" + args[0] + "\"";
        }
        if (!toNumber(args[1], v) || !toNumber(args[2], v)) {
            return "touch wants two numbers";
        }
    }
    if (a.verb == "drag") {
        float v = 0;
        if (!toNumber(args[1], v) || !toNumber(args[2], v)) {
            return "drag wants an object name and two numbers";
        }
    }
    if (a.verb == "expect-objects") {
        int n = 0;
        if (args[1] != "==" && args[1] != "<=" && args[1] != ">=") {
            return "expect-objects wants ==, <= or >=, not \"" + args[1] + "\"";
        }
        if (!toNumber(args[2], n)) {
            return "expect-objects wants a whole number, not \"" + args[2] + "\"";
        }
    }
    return {};
}

} // namespace

std::optional<std::vector<ScriptAction>> ScriptParser::parse(const std::string& text,
                                                             const std::string& source, std::string& error) {
    std::vector<ScriptAction> actions;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline cuts at the newline only, so a file with Windows line ends would otherwise keep
        // a carriage return on each line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> words;
        std::string why;
        auto fault = [&](const std::string& what) {
            error = "script " + source + " line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        // A comment is free text: it is recognised before any word is split, so its quotes need no
        // partner.
        if (isComment(line)) {
            continue;
        }
        if (!splitWords(line, words, why)) {
            return fault(why);
        }
        if (words.empty()) {
            continue;
        }
        ScriptAction a;
        a.line = number;
        // A number too large for 64 bits fails in toNumber and gets this message; one that fits
        // but exceeds maxFrame gets the next.
        if (!toNumber(words[0], a.frame) || a.frame < 0) {
            return fault("\"" + words[0] + "\" is not a frame number");
        }
        if (a.frame > maxFrame) {
            return fault("frame " + words[0] + " is beyond the last frame a run can reach (" +
                         std::to_string(maxFrame) + ")");
        }
        if (words.size() < 2) {
            return fault("an action is missing after the frame number");
        }
        a.verb = words[1];
        a.args.assign(words.begin() + 2, words.end());
        auto shape = shapes().find(a.verb);
        if (shape == shapes().end()) {
            return fault("unknown action \"" + a.verb + "\"");
        }
        if (a.args.size() < shape->second.minArgs || a.args.size() > shape->second.maxArgs) {
            return fault(a.verb + " takes " + std::to_string(shape->second.minArgs) + " argument(s), not " +
                         std::to_string(a.args.size()));
        }
        if (std::string bad = checkArgs(a); !bad.empty()) {
            return fault(bad);
        }
        actions.push_back(std::move(a));
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return actions;
}
