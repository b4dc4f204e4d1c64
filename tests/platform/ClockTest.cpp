/*
 * Checks the conversions between text, calendar fields and seconds, then the clocks built on them.
 * Parsing is strict and must undo toText(), and the second counts must follow the calendar's leap
 * rules. FixedClock is moved by hand, so its results are exact; the real clock is held only to a
 * round trip and a lowest year.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ClockTest, ParseAcceptsOnlyTheExactFormatWithRealDates) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // 2000 is a leap year and 1900 is not: a century needs to divide by 400. The "+0" hour has the
    // right length but would slip through a number reader that accepts signs.
    const Case cases[] = {
        {"2026-03-04 05:06:07", DateTime{2026, 3, 4, 5, 6, 7}},
        {"2024-02-29 23:59:59", DateTime{2024, 2, 29, 23, 59, 59}},
        {"2000-02-29 00:00:00", DateTime{2000, 2, 29, 0, 0, 0}},
        {"2023-02-29 00:00:00", std::nullopt},
        {"1900-02-29 00:00:00", std::nullopt},
        {"2026-04-31 00:00:00", std::nullopt},
        {"2026-13-01 00:00:00", std::nullopt},
        {"2026-00-01 00:00:00", std::nullopt},
        {"2026-01-00 00:00:00", std::nullopt},
        {"2026-01-01 24:00:00", std::nullopt},
        {"2026-01-01 00:60:00", std::nullopt},
        {"2026-01-01 00:00:60", std::nullopt},
        {"2026-1-01 00:00:00", std::nullopt},
        {"2026-01-01T00:00:00", std::nullopt},
        {"2026-01-01 00:00:00 ", std::nullopt},
        {" 2026-01-01 00:00:00", std::nullopt},
        {"2026-01-01 +0:00:00", std::nullopt},
        {"2026/01/01 00:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::parse(c.text), c.expected) << c.text;
        if (c.expected) {
            EXPECT_EQ(c.expected->toText(), c.text);
        }
    }
}

TEST(ClockTest, SecondsCountAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}).secondsSinceEpochLocal(), 0);
    EXPECT_EQ((DateTime{2000, 1, 1, 0, 0, 0}).secondsSinceEpochLocal(), 946684800);
    // One hour to midnight, the 24 of 29 February and one more make 26.
    const DateTime before{2024, 2, 28, 23, 0, 0};
    const DateTime after{2024, 3, 1, 1, 0, 0};
    EXPECT_EQ(after.secondsSinceEpochLocal() - before.secondsSinceEpochLocal(), 26 * 3600);
}

TEST(ClockTest, FixedClockAdvancesThroughTheCalendar) {
    FixedClock clock(DateTime{2023, 12, 31, 23, 59, 30});
    // Thirty seconds reach midnight and fifteen are left; the step of -16 then crosses back into
    // the old year.
    clock.advance(45);
    EXPECT_EQ(clock.now().toText(), "2024-01-01 00:00:15");
    clock.advance(-16);
    EXPECT_EQ(clock.now().toText(), "2023-12-31 23:59:59");
    clock.set(DateTime{2024, 2, 28, 22, 0, 0});
    clock.advance(4 * 3600);
    EXPECT_EQ(clock.now().toText(), "2024-02-29 02:00:00");
}

TEST(ClockTest, TheRealClockGivesTextThatParsesBack) {
    const Clock clock;
    const DateTime now = clock.now();
    EXPECT_EQ(DateTime::parse(now.toText()), now);
    // Catches a year still counted from 1900, as the C library's tm holds it.
    EXPECT_GE(now.year, 2024);
}

} // namespace
} // namespace platform
