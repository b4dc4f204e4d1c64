#pragma once

#include "app/ScriptParser.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

/// Timed actions for end-to-end runs, one a line: `<frame> <action> [args]`. Frames count from the
/// first frame after boot; a frame's actions run before that frame's input stage.
class ScriptRunner final {
public:
    using Action = ScriptAction;

    /// Reads and checks a whole script; on a fault returns nothing and sets `error` to one line
    /// naming the file, the line and the problem.
    static std::optional<ScriptRunner> load(const std::filesystem::path& file, std::string& error);
    /// Parses script text (for tests).
    static std::optional<ScriptRunner> parse(const std::string& text, const std::string& source,
                                             std::string& error);

    /// Runs every action due at `frame`. After a failed expectation nothing more runs.
    void runFrame(platform::Engine& engine, std::int64_t frame);
    /// After the last frame: a picture asked for and not written fails the run.
    void finish(platform::Engine& engine);
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    bool done() const { return next_ >= actions_.size(); }
    std::int64_t lastFrame() const { return actions_.empty() ? 0 : actions_.back().frame; }
    const std::vector<Action>& actions() const { return actions_; }

private:
    void run(platform::Engine& engine, const Action& a);
    void fail(const Action& a, const std::string& why);
    void checkScreenshot(platform::Engine& engine);

    std::string source_;
    std::vector<Action> actions_;
    std::size_t next_ = 0;
    std::optional<Action> pendingShot_; ///< asked for, not yet known to be written
    std::string failure_;
};
