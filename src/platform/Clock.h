#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A local civil date and time to whole seconds; no time zone is attached.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// "YYYY-MM-DD HH:MM:SS".
    std::string toText() const;
    /// Exactly the format of toText() with a real calendar date and time; nothing otherwise.
    static std::optional<DateTime> parse(std::string_view text);
    /// Seconds since 1970-01-01 00:00:00 of the same civil calendar; only differences mean anything.
    std::int64_t secondsSinceEpochLocal() const;
    /// The civil time `seconds` after 1970-01-01 00:00:00 (inverse of secondsSinceEpochLocal()).
    static DateTime fromSecondsSinceEpochLocal(std::int64_t seconds);

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// The device's local date and time. Game code takes a Clock& so tests can hand it a FixedClock.
class Clock {
public:
    virtual ~Clock();
    virtual DateTime now() const;
};

/// A clock that stands still until a test sets or advances it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime start = {}) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime time) { now_ = time; }
    void advance(std::int64_t seconds);

private:
    DateTime now_;
};

} // namespace platform
