// One end-to-end script, from its text to the actions a run plays: quotes, comments, frame numbers,
// each action's arguments.

#include "app/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Aborts because libFuzzer counts the crash as a finding and keeps the input; an assert would
// vanish in a build with NDEBUG.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

// The bytes carry no terminator, so the string takes its length from size. A failed parse must
// give one line of error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto actions = ScriptParser::parse(text, "fuzz.script", error);
    if (!actions) {
        require(error.starts_with("script fuzz.script line "));
        require(error.find('\n') == std::string::npos);
        return 0;
    }
    static const std::set<std::string> verbs = {
        "key",        "tap",          "press",       "release",        "drag",       "touch",
        "screenshot", "expect-scene", "expect-pref", "expect-objects", "expect-log", "quit"};
    // Starting at 0 makes the first check refuse a negative frame too. Equal frames pass: 5, 5, 9
    // is in order, while 5, 4 aborts.
    std::int64_t last = 0;
    for (const ScriptAction& a : *actions) {
        require(a.frame >= last && a.frame <= ScriptParser::maxFrame);
        require(verbs.contains(a.verb));
        require(a.line >= 1);
        last = a.frame;
    }
    return 0;
}
