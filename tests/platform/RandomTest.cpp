/*
 * Checks that a seed fixes the whole sequence of draws, and which bounds a draw can reach. Whole
 * numbers leave out the upper bound, while reals may come up to both ends. Seeds are constants, so
 * a failure repeats exactly.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

TEST(RandomTest, OneSeedGivesOneSequence) {
    Random first(7);
    Random second(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.range(0, 1000), second.range(0, 1000));
        ASSERT_EQ(first.range(-1.0f, 1.0f), second.range(-1.0f, 1.0f));
    }
    // After 200 draws, reseeding must leave nothing of the old state behind.
    second.reseed(7);
    Random third(7);
    EXPECT_EQ(second.range(0, 1 << 30), third.range(0, 1 << 30));
}

// These numbers are the game's: a change here changes every seeded run (scripts, replays).
TEST(RandomTest, TheSequenceOfASeedIsPinned) {
    Random random(42);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) {
        draws.push_back(random.range(1, 12));
    }
    EXPECT_EQ(draws, (std::vector<int>{7, 8, 10, 4, 3, 11}));
    EXPECT_FLOAT_EQ(random.range(0.0f, 10.0f), 5.98658466f);
}

TEST(RandomTest, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
    Random random(1);
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 5000; ++i) {
        const int value = random.range(1, 12);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 11);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        // The width, 4294967295, does not fit an int.
        const int wide = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        ASSERT_EQ(random.range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

TEST(RandomTest, RealsCoverBothEnds) {
    Random random(3);
    // Both start outside 0 to 1, so the first draw replaces them.
    float lowest = 2.0f;
    float highest = -1.0f;
    for (int i = 0; i < 200000; ++i) {
        const float value = random.range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Of 200000 even draws, about 20 fall this close to each end.
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
    // Reversed real bounds still give a value between them.
    const float reversed = random.range(3.0f, -3.0f);
    EXPECT_TRUE(reversed >= -3.0f && reversed <= 3.0f);
}

} // namespace
} // namespace platform
