#include "app/ScriptRunner.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Shape {
    std::size_t minArgs;
    std::size_t maxArgs;
};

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

/// Splits a line into words; a word in double quotes may hold spaces (\" and \\ escape).
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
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
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

template <class T> bool toNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

std::string checkArgs(const ScriptRunner::Action& a) {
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

std::string prefText(platform::Prefs& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) {
        return "(absent)";
    }
    // A key holds one kind: a text key reads as the default through getInt and vice versa.
    static const std::string marker = "\x01not-text";
    std::string text = prefs.getString(key, marker);
    if (text != marker) {
        return text;
    }
    return std::to_string(prefs.getInt(key, 0));
}

} // namespace

std::optional<ScriptRunner> ScriptRunner::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "script " + file.string() + ": no such file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "script " + file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, const std::string& source,
                                                std::string& error) {
    ScriptRunner runner;
    runner.source_ = source;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> words;
        std::string why;
        auto fault = [&](const std::string& what) {
            error = "script " + source + " line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (!splitWords(line, words, why)) {
            return fault(why);
        }
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        Action a;
        a.line = number;
        if (!toNumber(words[0], a.frame) || a.frame < 0) {
            return fault("\"" + words[0] + "\" is not a frame number");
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
        runner.actions_.push_back(std::move(a));
    }
    std::stable_sort(runner.actions_.begin(), runner.actions_.end(),
                     [](const Action& x, const Action& y) { return x.frame < y.frame; });
    return runner;
}

void ScriptRunner::runFrame(platform::Engine& engine, std::int64_t frame) {
    while (!failed() && next_ < actions_.size() && actions_[next_].frame <= frame) {
        run(engine, actions_[next_++]);
    }
}

void ScriptRunner::fail(const Action& a, const std::string& why) {
    failure_ = "script " + source_ + " line " + std::to_string(a.line) + " (frame " +
               std::to_string(a.frame) + "): " + why;
}

void ScriptRunner::run(platform::Engine& engine, const Action& a) {
    const auto& args = a.args;
    platform::Scene& scene = engine.scene();
    auto object = [&](const std::string& name) -> platform::Object* {
        platform::Object* o = scene.find(name);
        if (!o) {
            fail(a, "no active object named \"" + name + "\" in scene \"" + scene.name() + "\"");
        }
        return o;
    };
    if (a.verb == "key") {
        engine.input().pushKey(args[1], args[0] == "down");
    } else if (a.verb == "touch") {
        const auto phase = args[0] == "down" ? platform::TouchPhase::Began
                           : args[0] == "up" ? platform::TouchPhase::Ended
                                             : platform::TouchPhase::Moved;
        engine.input().pushTouch(0, phase, {std::stof(args[1]), std::stof(args[2])});
    } else if (a.verb == "tap" || a.verb == "press" || a.verb == "release" || a.verb == "drag") {
        platform::Object* o = object(args[0]);
        if (!o) {
            return;
        }
        bool ok = false;
        if (a.verb == "tap") {
            ok = platform::uiTap(scene, *o);
        } else if (a.verb == "press") {
            ok = platform::uiPress(scene, *o);
        } else if (a.verb == "release") {
            ok = platform::uiRelease(scene, *o);
        } else {
            ok = platform::uiDrag(scene, *o, {std::stof(args[1]), std::stof(args[2])});
        }
        if (!ok) {
            fail(a, a.verb + ": \"" + args[0] + "\" is not a user-interface object that takes it");
        }
    } else if (a.verb == "screenshot") {
        if (!engine.renderer()) {
            fail(a, "screenshot: nothing is drawn in this run");
            return;
        }
        engine.renderer()->requestScreenshot(args[0]);
    } else if (a.verb == "expect-scene") {
        if (scene.name() != args[0]) {
            fail(a, "expected scene \"" + args[0] + "\" but it is \"" + scene.name() + "\"");
        }
    } else if (a.verb == "expect-pref") {
        const std::string actual = prefText(engine.prefs(), args[0]);
        if (actual != args[1]) {
            fail(a,
                 "expected pref \"" + args[0] + "\" to be \"" + args[1] + "\" but it is \"" + actual + "\"");
        }
    } else if (a.verb == "expect-objects") {
        const long n = static_cast<long>(scene.findWithTag(args[0]).size());
        const long want = std::stol(args[2]);
        const bool ok = args[1] == "==" ? n == want : args[1] == "<=" ? n <= want : n >= want;
        if (!ok) {
            fail(a, "expected objects tagged \"" + args[0] + "\" " + args[1] + " " + args[2] +
                        " but there are " + std::to_string(n));
        }
    } else if (a.verb == "expect-log") {
        if (!engine.log().contains(args[0])) {
            fail(a, "expected a log line containing \"" + args[0] + "\"");
        }
    } else if (a.verb == "quit") {
        engine.quit();
    }
}
