/*
 * Checks which link schemes a headless Links accepts, reading the outcome from the log it was
 * given.
 */
#include "platform/Links.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LinksTest, HeadlessRunsRecordAllowedLinksAndRefuseOtherSchemes) {
    Log log;
    log.setEcho(false);
    Links links(log, true);
    links.open("market://details?id=com.example.brickfort");
    links.open("HTTPS://example.com/more");
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "example.com",
                                "https://a b", "", "httpx://x"}) {
        links.open(refused);
    }
    // Two accepted links and seven refused ones leave one line each, 2 + 7 = 9, so a refusal is
    // logged too. The upper-case HTTPS link shows that case does not matter.
    EXPECT_EQ(log.lines().size(), 9u);
    EXPECT_EQ(log.lines()[0], "open link: market://details?id=com.example.brickfort");
    EXPECT_EQ(log.lines()[1], "open link: HTTPS://example.com/more");
    for (std::size_t i = 2; i < log.lines().size(); ++i) {
        EXPECT_FALSE(log.lines()[i].starts_with("open link: ")) << log.lines()[i];
    }
}

} // namespace
} // namespace platform
