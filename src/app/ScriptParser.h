#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One timed action of a script: `<frame> <action> [args]`.
struct ScriptAction {
    int line = 0;
    std::int64_t frame = 0;
    std::string verb;
    std::vector<std::string> args;
};

/// Reads script text without the engine: words (double quotes for spaces), comments, frame numbers,
/// each action's arguments. Tests and the fuzzer call it directly; the runner plays what it returns.
class ScriptParser final {
public:
    /// A billion frames is over six months at 60 frames a second: no run gets further, and frame
    /// numbers stay far from where the run's frame arithmetic would overflow.
    static constexpr std::int64_t maxFrame = 1'000'000'000;
    /// A script is a few hundred lines; a bigger file is not one and is refused before it is read.
    static constexpr std::size_t maxBytes = std::size_t{1} << 20;

    /// The actions in frame order (a frame's actions in line order). On a fault nothing, and `error`
    /// is one line naming `source`, the line and the problem.
    static std::optional<std::vector<ScriptAction>> parse(const std::string& text, const std::string& source,
                                                          std::string& error);
};
