#pragma once

#include <string_view>

namespace platform {

class Log;

/// Opens outside links (the store page, the more-games page) in the system's browser or store.
class Links final {
public:
    /// `log` must outlive this object. Headless runs only record the links they would open.
    Links(Log& log, bool headless) : log_(log), headless_(headless) {}

    /// Opens an http:, https: or market: link; any other scheme is refused with a log line.
    void open(std::string_view url);

    /// True for the schemes open() accepts.
    static bool isAllowed(std::string_view url);

private:
    Log& log_;
    bool headless_;
};

} // namespace platform
