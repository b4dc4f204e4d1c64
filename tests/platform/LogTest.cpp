/*
 * Checks that Log stores its lines in order and word for word, and can search them.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LogTest, KeepsEveryLineWhetherEchoedOrNot) {
    Log log;
    // The text holds percent signs, so it would come out changed if it were used as a format
    // string.
    log.info("prefs: 100% of %s read");
    log.setEcho(false);
    log.warn("audio: no device");
    log.error("data folder: cannot create /x");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"prefs: 100% of %s read", "audio: no device",
                                                     "data folder: cannot create /x"}));
    EXPECT_TRUE(log.contains("no device"));
    EXPECT_TRUE(log.contains("%s"));
    EXPECT_FALSE(log.contains("no sound device"));
}

} // namespace
} // namespace platform
