/*
 * Covers buying items and tanks, the offer of a video when coins run short, and the limits on
 * stored values. A test seeds the store before open(), because the shop reads its values when it
 * is built, then presses buttons by name and compares the store with what the labels and cards
 * show. An item button fills the buy panel, and "Buy" then either takes the price or opens the
 * video offer. Items add up in stock, while a tank is bought once and from then on just selected.
 * Reading a key with a fallback of -1 shows that it was never written.
 */
#include "ShopFixture.h"

#include "platform/Animator.h"

namespace {

using shoptest::ShopTest;

// Finds a card's parts by position: child 0 is the picture and child 1 the lock. A change in the
// order of a card's children breaks the helpers below, and at() throws if the child is missing.
platform::Object& part(const platform::Handle<platform::Object>& card, std::size_t i) {
    return *card->children().at(i);
}
float pictureAlpha(const platform::Handle<platform::Object>& card) {
    return part(card, 0).getComponent<platform::UiImage>()->color().a;
}
// Uses the lock's own flag, because the first test looks at the cards while the tank panel is
// hidden; activeInHierarchy would then be false for a locked card too.
bool locked(const platform::Handle<platform::Object>& card) {
    return part(card, 1).activeSelf();
}
// The frame is the sprite of the card itself, not of a child.
std::string frameOf(const platform::Handle<platform::Object>& card) {
    return card->getComponent<platform::UiImage>()->sprite();
}

// Nothing is seeded here, so the 50 coins, the single items and tank 1 are the shop's defaults for
// missing keys.
TEST_F(ShopTest, AFirstStartShowsFiftyCoinsOneOfEachTankOneAndAFreeGift) {
    Upgade& shop = open();
    EXPECT_EQ(text(shop.txtCoin), "50");
    for (const auto* label :
         {&shop.txtDame, &shop.txtShield, &shop.txtClock, &shop.txtHouse, &shop.txtLive, &shop.txtDetele}) {
        EXPECT_EQ(text(*label), "1");
    }
    EXPECT_EQ(shop.modeTank, 1);
    EXPECT_EQ(frameOf(shop.player1), "card_frame_selected");
    EXPECT_FLOAT_EQ(pictureAlpha(shop.player1), 1.0f);
    EXPECT_FALSE(locked(shop.player1));
    for (const auto* card : {&shop.player2, &shop.player3}) {
        EXPECT_EQ(frameOf(*card), "card_frame");
        EXPECT_FLOAT_EQ(pictureAlpha(*card), 0.66f) << "not owned: dimmed";
        EXPECT_TRUE(locked(*card));
    }
    EXPECT_TRUE(shown(shop.txtFree));
    EXPECT_FALSE(shown(shop.txtTimeGif));
    EXPECT_TRUE(shop.gifCoins->getComponent<platform::Button>()->interactable());
    EXPECT_FALSE(shown(shop.panelBuy));
    EXPECT_FALSE(shown(shop.panelWatchVideo));
}

// One purchase: the button to press, the coins to start with, and what the panel, the balance and
// the stock must show. The button is an object name in the scene and differs from the name shown
// to the player, as with "Dame" and "Star".
struct ItemCase {
    const char* button;
    int coins;
    std::string_view key;
    const char* name;
    const char* price;
    int coinsAfter;
    int stockAfter; ///< -1: the key stays unwritten
};

class ItemPurchase : public ShopTest, public ::testing::WithParamInterface<ItemCase> {};

// Runs the whole path for one item. A refused purchase must leave the balance as seeded and the
// stock key unwritten, and must open the video offer in place of the buy panel.
TEST_P(ItemPurchase, BuyPaysThePriceOrOffersTheVideo) {
    const ItemCase& c = GetParam();
    store().setInt(SaveKeys::coinUpgade, c.coins);
    Upgade& shop = open();
    ASSERT_TRUE(tap(c.button));
    EXPECT_TRUE(shown(shop.panelBuy));
    EXPECT_EQ(text(shop.txtTitleBuy), "You want to buy?");
    EXPECT_EQ(text(shop.txtContentPrice), c.name);
    EXPECT_EQ(text(shop.txtPriceItem), c.price);
    ASSERT_TRUE(tap("Buy"));
    EXPECT_FALSE(shown(shop.panelBuy));
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade, -1), c.coinsAfter);
    EXPECT_EQ(text(shop.txtCoin), std::to_string(c.coinsAfter));
    // The expected stock also tells which outcome is meant: 2 is the default of one plus the one
    // bought, and -1 stands for a refusal.
    const bool bought = c.stockAfter >= 0;
    EXPECT_EQ(store().getInt(c.key, -1), c.stockAfter);
    EXPECT_EQ(shown(shop.panelWatchVideo), !bought);
    if (!bought) {
        EXPECT_EQ(text(shop.txtTitlePanelWatch), "not enough coins");
        EXPECT_EQ(text(shop.txtContent), "Watch the video to get 20 coins");
    }
}

// The balances sit around the prices: 199 and 200 for a price of 200, then 49, 50 and 51 for a
// price of 50. Having exactly the price is enough.
INSTANTIATE_TEST_SUITE_P(
    Goods, ItemPurchase,
    ::testing::Values(ItemCase{"Dame", 150, SaveKeys::dameUpgade, "Star", "150", 0, 2},
                      ItemCase{"Detele", 199, SaveKeys::deteleUpgade, "Grenade", "200", 199, -1},
                      ItemCase{"Detele", 200, SaveKeys::deteleUpgade, "Grenade", "200", 0, 2},
                      ItemCase{"Shield", 50, SaveKeys::shieldUpgade, "Helmet", "50", 0, 2},
                      ItemCase{"CLock", 49, SaveKeys::clockUpgade, "Timer", "50", 49, -1},
                      ItemCase{"House", 51, SaveKeys::houseUpgade, "Spade", "50", 1, 2},
                      ItemCase{"Live", 1000, SaveKeys::liveUpgade, "Tank", "50", 950, 2}));

TEST_F(ShopTest, CancelAndNoCloseTheirPanelsAndChangeNothing) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Shield"));
    ASSERT_TRUE(tap("Cancel"));
    EXPECT_FALSE(shown(shop.panelBuy));
    ASSERT_TRUE(tap("Watch"));
    // Opened from "Watch", the offer has mode 7 and its own title, unlike the "not enough coins"
    // of a failed purchase.
    EXPECT_EQ(shop.mode, 7);
    EXPECT_EQ(text(shop.txtTitlePanelWatch), "Watch Video");
    ASSERT_TRUE(tap("No"));
    EXPECT_FALSE(shown(shop.panelWatchVideo));
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade, -1), -1) << "nothing written";
    EXPECT_EQ(store().getInt(SaveKeys::shieldUpgade, -1), -1);
}

TEST_F(ShopTest, AVideoThatCannotBeShownShowsTheNoticeAndGrantsNothing) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Watch"));
    ASSERT_TRUE(tap("Ok"));
    // buildShopScene creates the notice hidden and find passes over hidden objects, so finding it
    // means that it was shown.
    EXPECT_TRUE(find("TxtNotify") != nullptr);
    seconds(3.0);
    EXPECT_EQ(shop.coin, 50);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade, -1), -1);
}

// One press of "Buy" has to do four things: take 500 of the 520 coins, record the ownership, make
// tank 3 the choice and redraw both the new card and the one that loses the selection.
TEST_F(ShopTest, BuyingTankThreeWith520LeavesTwentyAndSelectsItAtOnce) {
    store().setInt(SaveKeys::coinUpgade, 520);
    Upgade& shop = open();
    ASSERT_TRUE(tap("Tanks"));
    ASSERT_TRUE(tap("Player3"));
    EXPECT_EQ(text(shop.txtContentPrice), "Tank Level 3");
    EXPECT_EQ(text(shop.txtContentBuy), "Use a level 3 tank with 500 coins");
    EXPECT_EQ(text(shop.txtPriceItem), "500");
    ASSERT_TRUE(tap("Buy"));
    EXPECT_EQ(text(shop.txtCoin), "20");
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 20);
    EXPECT_EQ(store().getInt(SaveKeys::modeTank), 3);
    EXPECT_EQ(store().getInt(SaveKeys::numberPlayer3), 1);
    EXPECT_FLOAT_EQ(pictureAlpha(shop.player3), 1.0f);
    EXPECT_FALSE(locked(shop.player3));
    EXPECT_EQ(frameOf(shop.player3), "card_frame_selected");
    EXPECT_EQ(frameOf(shop.player1), "card_frame");
    // The picture of the chosen tank is animated, and the previous one must stop.
    EXPECT_TRUE(part(shop.player3, 0).getComponent<platform::Animator>()->enabled());
    EXPECT_FALSE(part(shop.player1, 0).getComponent<platform::Animator>()->enabled());
    EXPECT_TRUE(locked(shop.player2)) << "tank 2 is still not owned";

    // An owned tank is selected, never paid for again.
    ASSERT_TRUE(tap("Player1"));
    EXPECT_EQ(store().getInt(SaveKeys::modeTank), 1);
    ASSERT_TRUE(tap("Player3"));
    // Only 20 coins are left, so treating the tank as unsold would bring the buy panel up again.
    EXPECT_FALSE(shown(shop.panelBuy));
    EXPECT_EQ(store().getInt(SaveKeys::modeTank), 3);
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 20);
}

// Found walking the shop: a bought tank's card still showed its price beside the name.
TEST_F(ShopTest, OnlyATankStillToBuyShowsItsPrice) {
    // Searches the card's whole subtree with a stack, hidden objects included, which the scene's
    // find would miss. The result depends on the parents as well, so the tank page must be open;
    // otherwise each price would count as hidden.
    const auto priceShown = [](const platform::Handle<platform::Object>& card) {
        std::vector<const platform::Object*> todo{card.get()};
        while (!todo.empty()) {
            const platform::Object* o = todo.back();
            todo.pop_back();
            if (o->name() == "Price") {
                return o->activeInHierarchy();
            }
            todo.insert(todo.end(), o->children().begin(), o->children().end());
        }
        // A card without a price object is a failure of its own. Returning false alone would let
        // the checks for a hidden price pass after a rename.
        ADD_FAILURE() << "no price on " << card->name();
        return false;
    };
    store().setInt(SaveKeys::numberPlayer2, 1);
    store().setInt(SaveKeys::coinUpgade, 520);
    Upgade& shop = open();
    ASSERT_TRUE(tap("Tanks"));
    EXPECT_FALSE(priceShown(shop.player2)) << "owned from an earlier run";
    EXPECT_TRUE(priceShown(shop.player3));
    ASSERT_TRUE(tap("Player3"));
    ASSERT_TRUE(tap("Buy"));
    EXPECT_FALSE(priceShown(shop.player3)) << "just bought";
}

// The boundary case for a tank: 200 coins against a price of 200 leaves 0 and is no refusal.
TEST_F(ShopTest, TankTwoForExactlyTwoHundredIsBoughtAndSelected) {
    store().setInt(SaveKeys::coinUpgade, 200);
    Upgade& shop = open();
    ASSERT_TRUE(tap("Tanks"));
    ASSERT_TRUE(tap("Player2"));
    EXPECT_EQ(text(shop.txtContentPrice), "Tank Level 2");
    EXPECT_EQ(text(shop.txtPriceItem), "200");
    ASSERT_TRUE(tap("Buy"));
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), 0);
    EXPECT_EQ(store().getInt(SaveKeys::modeTank), 2);
    EXPECT_EQ(store().getInt(SaveKeys::numberPlayer2), 1);
    EXPECT_EQ(frameOf(shop.player2), "card_frame_selected");
    EXPECT_FALSE(locked(shop.player2));
    EXPECT_EQ(part(shop.player2, 0).getComponent<platform::Animator>()->getInteger("mode"), 2);
}

// The default 50 coins do not cover 200. The refusal must leave modeTank unwritten and the lock in
// place.
TEST_F(ShopTest, TankTwoShortOfCoinsOffersTheVideoAndStaysLocked) {
    Upgade& shop = open();
    ASSERT_TRUE(tap("Tanks"));
    ASSERT_TRUE(tap("Player2"));
    ASSERT_TRUE(tap("Buy"));
    EXPECT_TRUE(shown(shop.panelWatchVideo));
    // The offer that follows a refused tank 2 has its own mode, apart from the 7 set by "Watch".
    EXPECT_EQ(shop.mode, 8);
    EXPECT_EQ(store().getInt(SaveKeys::modeTank, -1), -1);
    EXPECT_TRUE(locked(shop.player2));
}

TEST_F(ShopTest, ShowingTheTankPanelRedrawsTheCardsFromTheChoice) {
    store().setInt(SaveKeys::numberPlayer2, 1);
    store().setInt(SaveKeys::modeTank, 2);
    Upgade& shop = open();
    ASSERT_TRUE(tap("Tanks"));
    EXPECT_EQ(frameOf(shop.player2), "card_frame_selected");
    EXPECT_FALSE(locked(shop.player2));
    ASSERT_TRUE(tap("Items"));
    EXPECT_EQ(find("PanelShowTank"), nullptr);
    // Changes a card and the choice behind the shop's back while the page is hidden. Just a redraw
    // on showing the page can bring the frames in line with modeTank again.
    shop.player2->getComponent<platform::UiImage>()->setSprite("card_frame");
    shop.modeTank = 1;
    ASSERT_TRUE(tap("Tanks"));
    EXPECT_EQ(frameOf(shop.player1), "card_frame_selected");
    EXPECT_EQ(frameOf(shop.player2), "card_frame");
}

TEST_F(ShopTest, EachGiftHandlerAddsOneOfItsItemAndClosesTheVideoOffer) {
    // Each row ties a handler to the key and the label it must change, through pointers to
    // members, so one loop can check all six.
    const struct {
        void (Upgade::*gift)();
        std::string_view key;
        platform::Handle<platform::Text> Upgade::*label;
    } gifts[] = {{&Upgade::gifDame, SaveKeys::dameUpgade, &Upgade::txtDame},
                 {&Upgade::gifShield, SaveKeys::shieldUpgade, &Upgade::txtShield},
                 {&Upgade::gifClock, SaveKeys::clockUpgade, &Upgade::txtClock},
                 {&Upgade::gifHouse, SaveKeys::houseUpgade, &Upgade::txtHouse},
                 {&Upgade::gifLive, SaveKeys::liveUpgade, &Upgade::txtLive},
                 {&Upgade::gifDetele, SaveKeys::deteleUpgade, &Upgade::txtDetele}};
    Upgade& shop = open();
    for (const auto& g : gifts) {
        // The handler closes the offer, so it has to be opened again for each round; otherwise the
        // check that it closes would prove nothing.
        ASSERT_TRUE(tap("Watch"));
        (shop.*g.gift)();
        EXPECT_EQ(store().getInt(g.key), 2) << g.key;
        EXPECT_EQ(text(shop.*g.label), "2") << g.key;
        EXPECT_FALSE(shown(shop.panelWatchVideo));
    }
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade, -1), -1) << "no coins change";
}

// A stored number outside the allowed range and the value it must be healed to.
struct StoredCase {
    std::string_view key;
    int stored;
    int shown;
};
class StoredOutOfRange : public ShopTest, public ::testing::WithParamInterface<StoredCase> {};

// The first open() clamps the value, logs a line that contains the key and writes the result back.
// The log is kept across both calls, so a count still at 1 after the second shows that the healed
// value really reached the store.
TEST_P(StoredOutOfRange, IsClampedWithOneLineAndWrittenBack) {
    const StoredCase& c = GetParam();
    store().setInt(c.key, c.stored);
    open();
    EXPECT_EQ(store().getInt(c.key), c.shown);
    EXPECT_EQ(logLinesWith(std::string(c.key)), 1);
    open();
    EXPECT_EQ(logLinesWith(std::string(c.key)), 1) << "a healed value says nothing the next time";
}

// The range runs from 0 to 1'000'000, and 1'000'001 is the first value above it. The lowest int is
// written as a subtraction because 2'147'483'648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Values, StoredOutOfRange,
                         ::testing::Values(StoredCase{SaveKeys::coinUpgade, -5, 0},
                                           StoredCase{SaveKeys::coinUpgade, 2'000'000'000, 1'000'000},
                                           StoredCase{SaveKeys::shieldUpgade, -2'147'483'647 - 1, 0},
                                           StoredCase{SaveKeys::deteleUpgade, 1'000'001, 1'000'000}));

// Starts both values at the limit, so that one more of either would pass it. The handlers are
// called directly, and no coin has to fly before the balance is checked.
TEST_F(ShopTest, AFullStockOrBalanceStopsAtTheLimitInsteadOfWrapping) {
    store().setInt(SaveKeys::coinUpgade, Upgade::maxValue);
    store().setInt(SaveKeys::shieldUpgade, Upgade::maxValue);
    Upgade& shop = open();
    shop.gifShield();
    EXPECT_EQ(store().getInt(SaveKeys::shieldUpgade), Upgade::maxValue);
    shop.eatCoin();
    EXPECT_EQ(store().getInt(SaveKeys::coinUpgade), Upgade::maxValue);
}

} // namespace
