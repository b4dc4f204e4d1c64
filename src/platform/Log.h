#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Diagnostic log: every line goes to SDL's log (stderr on desktop) and is kept in memory so tests and
/// scripts (`expect-log`) can ask whether a line was written.
class Log final {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text);
    void warn(std::string_view text);
    void error(std::string_view text);

    /// Every line written so far, oldest first, without a level prefix.
    const std::vector<std::string>& lines() const { return lines_; }
    /// True when any line written so far contains `text`.
    bool contains(std::string_view text) const;
    /// Off: lines are still kept, but nothing reaches stderr (quiet tests).
    void setEcho(bool echo) { echo_ = echo; }

private:
    enum class Level { info, warn, error };
    void write(Level level, std::string_view text);

    std::vector<std::string> lines_;
    bool echo_ = true;
};

} // namespace platform
