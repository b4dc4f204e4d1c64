/*
 * Follows the four-hour gift from the press to the next offer, on a clock that the tests move by
 * hand. Taking the gift stores its start time, and the shop derives the countdown, the caption and
 * the button's state from that time and the clock. After moving the clock a test runs a frame, so
 * that the shop can take in the new time. The edge cases are a clock set back, a stored start that
 * does not parse and a gift taken twice in one frame.
 */
#include "ShopFixture.h"

#include "shop/GiftTimer.h"

namespace {

using shoptest::ShopTest;

// Besides giving the answer, this checks that the three signs agree: just one of the two captions
// is visible, and the button takes presses exactly when it is the free one.
bool giftOffered(ShopTest& test, Upgade& shop) {
    const bool free = test.find("Free") != nullptr;
    const bool countdown = test.find("TimeGif") != nullptr;
    EXPECT_NE(free, countdown) << "either the free caption or the countdown";
    EXPECT_EQ(shop.gifCoins->getComponent<platform::Button>()->interactable(), free);
    return free;
}

// The text is 3:59:59 minus the span, so 2:05:07 leaves 1:54:52. A negative span lengthens the
// wait, and the hours run on past 24: three days back gives 72 + 3 = 75.
TEST(GiftCountdown, ReadsTheWaitLeftLessOneSecond) {
    const struct {
        std::int64_t span;
        const char* text;
    } cases[] = {{0, "03:59:59"},
                 {1, "03:59:58"},
                 {2 * 3600 + 5 * 60 + 7, "01:54:52"},
                 {4 * 3600 - 1, "00:00:00"},
                 {-1, "04:00:00"},
                 {-2 * 3600, "05:59:59"},
                 {-3 * 86400, "75:59:59"}};
    for (const auto& c : cases) {
        EXPECT_EQ(giftTimer::countdown(c.span), c.text) << c.span;
    }
    // The text already reads 00:00:00 at this span, yet the gift is due one second later.
    EXPECT_FALSE(giftTimer::isDue(4 * 3600 - 1));
    EXPECT_TRUE(giftTimer::isDue(4 * 3600));
    EXPECT_FALSE(giftTimer::isDue(-5 * 3600));
}

TEST_F(ShopTest, TheGiftCountsDownFourHoursAndIsOfferedAgainAtExactlyFour) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Gift"));
    t.frames(1);
    EXPECT_EQ(text(shop.txtTimeGif), "03:59:59");
    EXPECT_FALSE(giftOffered(*this, shop));
    EXPECT_EQ(store().getString(SaveKeys::timeStart), "2026-03-14 09:00:00");
    EXPECT_EQ(store().getInt(SaveKeys::timeGif), 1);
    EXPECT_FALSE(tap("Gift")) << "the button takes no press while the gift waits";

    clock->advance(2 * 3600 + 5 * 60 + 7);
    t.frames(1);
    EXPECT_EQ(text(shop.txtTimeGif), "01:54:52");
    // Brings the total to 3:59:59, one second short of the offer.
    clock->advance(4 * 3600 - (2 * 3600 + 5 * 60 + 7) - 1);
    t.frames(1);
    EXPECT_EQ(text(shop.txtTimeGif), "00:00:00");
    EXPECT_FALSE(giftOffered(*this, shop));
    clock->advance(1);
    t.frames(1);
    EXPECT_TRUE(giftOffered(*this, shop));

    // The second gift restarts the 4 hours from its own moment.
    seconds(2.0);
    const int before = store().getInt(SaveKeys::coinUpgade);
    ASSERT_TRUE(tap("Gift"));
    t.frames(1);
    EXPECT_EQ(text(shop.txtTimeGif), "03:59:59");
    // Exactly four hours after the first start: running frames does not move the fixed clock.
    EXPECT_EQ(store().getString(SaveKeys::timeStart), "2026-03-14 13:00:00");
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), before + 20);
}

TEST_F(ShopTest, FiveHoursAwayAfterAGiftOffersItOnReturn) {
    open();
    ASSERT_TRUE(tap("Gift"));
    seconds(2.0);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 70);
    clock->advance(5 * 3600);
    Upgade& again = open(); // the shop of a later visit, on the same store
    EXPECT_EQ(text(again.txtCoin), "70");
    EXPECT_TRUE(giftOffered(*this, again));
}

TEST_F(ShopTest, AGiftTakenTwiceInOneFrameGivesOnce) {
    Upgade& shop = open();
    shop.setGif();
    // No frame has run since the first call, so setGif itself must lock the gift rather than leave
    // that to the next update.
    shop.setGif();
    seconds(3.0);
    EXPECT_EQ(shop.coin, 70);
    clock->advance(4 * 3600);
    t.frames(1);
    shop.setGif();
    shop.setGif();
    seconds(3.0);
    EXPECT_EQ(shop.coin, 90);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 90);
}

TEST_F(ShopTest, AClockSetBackKeepsTheGiftLockedUntilTheStoredStartPlusFourHours) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Gift"));
    seconds(2.0);
    clock->advance(-2 * 3600);
    t.frames(1);
    // The clock reads 07:00 against a start of 09:00, a span of -2 h. The offer comes back at
    // 13:00, six hours on.
    EXPECT_EQ(text(shop.txtTimeGif), "05:59:59");
    EXPECT_FALSE(giftOffered(*this, shop));
    // Called directly, since a tap would stop at the disabled button and never reach this check.
    shop.setGif();
    EXPECT_EQ(shop.number, 0) << "no animation for a locked gift";
    clock->advance(6 * 3600 - 1);
    t.frames(1);
    EXPECT_FALSE(giftOffered(*this, shop));
    clock->advance(1);
    t.frames(1);
    EXPECT_TRUE(giftOffered(*this, shop));
}

TEST_F(ShopTest, AStartTimeThatDoesNotParseRestartsTheWaitWithOneLine) {
    store().setInt(SaveKeys::timeGif, 1);
    store().setInt(SaveKeys::hashResetTimeDailyGifl, 1);
    store().setString(SaveKeys::timeStart, "14/03/2026 9:00:00 AM");
    Upgade& shop = open();
    // Several frames show that the bad value is replaced on first sight and not logged again on
    // each frame.
    t.frames(3);
    EXPECT_EQ(logLinesWith("timeStart"), 1);
    EXPECT_EQ(store().getString(SaveKeys::timeStart), "2026-03-14 09:00:00");
    EXPECT_FALSE(giftOffered(*this, shop));
    EXPECT_EQ(text(shop.txtTimeGif), "03:59:59");
    clock->advance(4 * 3600);
    t.frames(1);
    EXPECT_TRUE(giftOffered(*this, shop));
}

} // namespace
