/*
 * Checks how a payout of 20 coins reaches the balance. The store is raised at the moment of
 * payment, while the shop's own count and its label wait for flying coins to land. In between, the
 * tests overlap a second payout, hide the shop, leave the scene or buy something, and then check
 * that the 20 are neither lost nor counted twice. The last test builds its own engines to compare
 * the flight time on three window sizes.
 */
#include "ShopFixture.h"

#include "content/ShopParts.h"

namespace {

using shoptest::ShopTest;

int flyingCoins(ShopTest& test) {
    int n = 0;
    for (platform::Object* o : test.t.scene().objects()) {
        n += (o->name() == "Coin" || o->name() == "GiftCoin") ? 1 : 0;
    }
    return n;
}

TEST_F(ShopTest, APaidVideoAddsTwentyThroughTheCoinsAndClosesTheOffer) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Watch"));
    shop.gifVideo();
    EXPECT_FALSE(shown(shop.panelWatchVideo));
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 70) << "owed from the moment it is paid";
    EXPECT_EQ(text(shop.txtCoin), "50") << "shown when the coins arrive";
    // Five coins leave 0.15 s apart. At 0.16 s one is out, at 0.31 s two are, which leaves number
    // at 3, and 0.81 s lies past the fifth at 0.75 s.
    seconds(0.16);
    EXPECT_EQ(flyingCoins(*this), 1) << "one coin every 0.15 s";
    seconds(0.15);
    EXPECT_EQ(flyingCoins(*this), 2);
    EXPECT_EQ(shop.number, 3);
    seconds(0.5);
    EXPECT_EQ(shop.number, 0) << "the animation is over once the fifth is out";
    seconds(2.0);
    EXPECT_EQ(flyingCoins(*this), 0) << "every coin reached the counter";
    EXPECT_EQ(text(shop.txtCoin), "70");
    EXPECT_EQ(shop.owedCoins(), 0);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 70);
}

// Places single coins by hand, with no payout behind them. The one with count 0 lands without
// effect, and the one with count 1 brings the whole 20.
TEST_F(ShopTest, OnlyACoinWithCountOneCreditsOnArrival) {
    Upgade& shop = open();
    content::ShopDef def;
    platform::Object& shopObject = shop.object();
    t.scene().instantiate(content::shopparts::coinTemplate(def, 0),
                          {{300.0f, -200.0f, 0.0f}, {}, &shopObject});
    seconds(2.0);
    EXPECT_EQ(flyingCoins(*this), 0);
    EXPECT_EQ(shop.coin, 50);
    // The fallback of -1 tells a key that was never written from a stored balance.
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade, -1), -1);
    t.scene().instantiate(content::shopparts::coinTemplate(def, 1),
                          {{300.0f, -200.0f, 0.0f}, {}, &shopObject});
    // Stops on the very frame of the credit, because the "+20" label checked next lives for just a
    // second.
    for (int frame = 0; frame < 120 && shop.coin == 50; ++frame) {
        t.frames(1);
    }
    EXPECT_EQ(shop.coin, 70);
    platform::Object* gain = find("Point");
    ASSERT_NE(gain, nullptr) << "the +20 label";
    EXPECT_EQ(gain->getComponent<platform::Text>()->text(), "+20");
    seconds(1.1);
    EXPECT_EQ(find("Point"), nullptr) << "gone after a second";
}

// The second payout starts while the first is still sending coins out: 50 + 20 + 20 = 90.
TEST_F(ShopTest, TwoOverlappingAnimationsCreditBoth) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Gift"));
    seconds(0.2);
    shop.gifVideo();
    seconds(3.0);
    EXPECT_EQ(shop.coin, 90);
    EXPECT_EQ(text(shop.txtCoin), "90");
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 90);
}

TEST_F(ShopTest, AShopHiddenMidFlightCreditsAtOnceAndNeverTwice) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Gift"));
    seconds(0.4);
    find("PanelUpgade")->setActive(false);
    EXPECT_EQ(shop.coin, 70);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 70);
    // A hidden panel is out of reach for find, so findAny has to fetch it.
    findAny("PanelUpgade")->setActive(true);
    seconds(3.0);
    EXPECT_EQ(flyingCoins(*this), 0);
    EXPECT_EQ(shop.coin, 70);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 70);
}

TEST_F(ShopTest, AVideoPaidWhileTheShopIsHiddenCreditsAtOnce) {
    Upgade& shop = open();
    find("PanelUpgade")->setActive(false);
    shop.gifVideo();
    EXPECT_EQ(shop.coin, 70);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 70);
    findAny("PanelUpgade")->setActive(true);
    seconds(3.0);
    EXPECT_EQ(shop.coin, 70);
    EXPECT_EQ(flyingCoins(*this), 0);
}

TEST_F(ShopTest, ASceneLeftMidFlightKeepsTheGift) {
    open();
    ASSERT_TRUE(tap("Gift"));
    seconds(0.4);
    // This destroys the shop, so no reference from the first open() is kept. The gift survives in
    // the engine's prefs.
    t.engine.scene().resetForLoad("Elsewhere");
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 70);
    Upgade& later = open();
    EXPECT_EQ(text(later.txtCoin), "70");
}

TEST_F(ShopTest, ABuyDuringTheFlightKeepsTheCoinsOnTheirWay) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Gift"));
    ASSERT_TRUE(tap("Shield"));
    ASSERT_TRUE(tap("Buy"));
    // The shield takes the 50 on the counter, so a save of the counter alone would drop the gift.
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 20) << "50 - 50 + the 20 in flight";
    seconds(3.0);
    EXPECT_EQ(shop.coin, 20);
}

} // namespace

namespace {

// Frames from a video's payout until its coins are counted in, on a screen of the given size.
int framesToCredit(int width, int height) {
    // Declared before the engine so that the folder outlives it.
    testing_support::TempDir dir;
    auto config = testing_support::TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 1);
    config.windowWidth = width;
    config.windowHeight = height;
    platform::Engine engine(config);
    shoptest::buildShopScene(engine);
    engine.stepFrame();
    Upgade::instance->gifVideo();
    for (int frame = 1; frame <= 600; ++frame) {
        engine.stepFrame();
        if (Upgade::instance->coin == 70) {
            return frame;
        }
    }
    // Not credited within 600 frames; the caller's ASSERT_GT turns this into a failure.
    return -1;
}

// The coins fly in the canvas's own units: a bigger window shows the same flight, not a longer one.
TEST(GiftCoins, TakeTheSameTimeOnAnySizeOfScreen) {
    const int small = framesToCredit(1280, 720);
    ASSERT_GT(small, 0);
    EXPECT_LT(small, 90) << "counted in within a second and a half";
    // All three windows are 16:9, so the canvas scales by 2/3, 4/3 and 2. A speed in screen pixels
    // would make the largest take three times as long as the smallest.
    EXPECT_NEAR(framesToCredit(2560, 1440), small, 1);
    EXPECT_NEAR(framesToCredit(3840, 2160), small, 1);
}

} // namespace
