/*
 * Turns button names into shop actions. Opening an offer records it in mode, and a later "Buy"
 * completes whatever mode then holds. Balance, stock and tank ownership live in fields that start
 * loads from the save store, and purchases write their changes back as they happen, so start has
 * to run before the fields are used. A purchase the balance cannot cover leads to the watch-video
 * panel, whose "Ok" asks the ad wrapper for a rewarded video.
 */
#include "shop/Upgade.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiState.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "services/AdsManager.h"
#include "shop/ShopGoods.h"
#include "shop/ShopView.h"

#include <algorithm>
#include <string>

using shopview::cardPart;
using shopview::show;
using shopview::write;

namespace {
constexpr std::string_view watchContent = "Watch the video to get 20 coins";
// The rewarded-video kind that pays the shop's 20 coins.
constexpr int rewardShop = 1;
} // namespace

// The newest shop takes over the handle without a test, unlike RankManager and ReportScore, which
// keep the first instance: each scene brings its own shop.
void Upgade::onCreate() {
    instance = platform::handleOf(this);
}

void Upgade::onFirstTick() {
    if (!started_) {
        start();
    }
}

// The shop starts at its first tick, or earlier when a button, the video or the tank panel reaches it
// first: every entry point works on the stored state, never on the defaults of the fields.
void Upgade::start() {
    // Set before the rest, so that an entry point reached while the shop is starting does not
    // start it a second time.
    started_ = true;
    readStock();
    showStock();
    const SaveStore store(engine().prefs());
    // A stored 0, also the value when nothing is stored, means that no gift timer is running, so a
    // new player finds the gift free.
    showGiftState(store.getInt(SaveKeys::timeGif, 0) == 0);
    modeTank = store.getInt(SaveKeys::modeTank, SaveKeys::modeTankDefault);
    numberPlayer2 = store.getInt(SaveKeys::numberPlayer2, 0);
    numberPlayer3 = store.getInt(SaveKeys::numberPlayer3, 0);
    // Comes last because the tank cards are drawn from the three fields loaded just above.
    aniPlayer();
}

// A balance or stock outside 0..maxValue (an edited or damaged store) would let a purchase wrap or
// show a negative stock; it is clamped and written back, so the battle reads the same number.
int Upgade::readClamped(std::string_view key, int fallback) const {
    SaveStore store(engine().prefs());
    const int stored = store.getInt(key, fallback);
    // A stored -5 becomes 0 and a stored 1200000 becomes 1000000. A value already in range is
    // neither logged nor written again.
    const int value = std::clamp(stored, 0, maxValue);
    if (value != stored) {
        engine().log().warn("Shop: stored \"" + std::string(key) + "\" " + std::to_string(stored) +
                            " is outside 0.." + std::to_string(maxValue) + "; using " +
                            std::to_string(value));
        store.setInt(key, value);
    }
    return value;
}

void Upgade::readStock() {
    coin = readClamped(SaveKeys::coinUpgade, SaveKeys::coinUpgadeDefault);
    dame = readClamped(SaveKeys::dameUpgade, SaveKeys::itemStockDefault);
    shield = readClamped(SaveKeys::shieldUpgade, SaveKeys::itemStockDefault);
    clock = readClamped(SaveKeys::clockUpgade, SaveKeys::itemStockDefault);
    house = readClamped(SaveKeys::houseUpgade, SaveKeys::itemStockDefault);
    live = readClamped(SaveKeys::liveUpgade, SaveKeys::itemStockDefault);
    detele = readClamped(SaveKeys::deteleUpgade, SaveKeys::itemStockDefault);
}

void Upgade::showStock() {
    write(txtDame, dame);
    write(txtShield, shield);
    write(txtHouse, house);
    write(txtClock, clock);
    write(txtLive, live);
    write(txtDetele, detele);
    write(txtCoin, coin);
}

// The countdown and the free caption replace each other, and the gift button can be pressed only
// while the gift is free.
void Upgade::showGiftState(bool free) {
    show(txtTimeGif, !free);
    show(txtFree, free);
    if (platform::Button* button = gifCoins ? gifCoins->getComponent<platform::Button>() : nullptr) {
        button->setInteractable(free);
    }
}

void Upgade::btnUpgade() {
    // The pressed button is taken to be the selected UI object, and its object name alone decides
    // the action. Renaming a button in the scene therefore disconnects it from press.
    const platform::Handle<platform::Object> selected = scene().service<platform::UiState>().selected();
    if (selected) {
        press(selected->name());
    }
}

void Upgade::press(std::string_view name) {
    if (!started_) {
        start();
    }
    if (name == "Play") {
        engine().loadScene("LevelPick");
    } else if (name == "Back") {
        engine().loadScene("Menu");
    } else if (name == "Cancel") {
        show(panelBuy, false);
    } else if (name == "No") {
        show(panelWatchVideo, false);
    } else if (name == "Ok") {
        askRewardVideo();
    } else if (name == "Watch") {
        watchOffer("Watch Video");
        // Replaces any purchase still waiting, so a "Buy" after this offer cannot charge for an
        // item chosen earlier.
        mode = shopGoods::modeWatch;
    } else if (const auto good = shopGoods::byItemButton(name)) {
        openBuyPanel(good->mode);
    } else if (name == "Player1") {
        selectTank(1);
    } else if (name == "Player2") {
        // An owned tank is selected at once; one not yet owned goes through the buy panel.
        numberPlayer2 != 0 ? selectTank(2) : openBuyPanel(shopGoods::modeTank2);
    } else if (name == "Player3") {
        numberPlayer3 != 0 ? selectTank(3) : openBuyPanel(shopGoods::modeTank3);
    } else if (name == "Buy") {
        buy();
    }
}

void Upgade::openBuyPanel(int buyMode) {
    const auto good = shopGoods::byMode(buyMode);
    if (!good) {
        return;
    }
    // Set only after the row is found, so an unknown mode leaves the waiting purchase and the
    // panel as they were. Despite the field names, the item's name goes to txtContentPrice and its
    // description to txtContentBuy.
    mode = buyMode;
    write(txtTitleBuy, "You want to buy?");
    write(txtContentPrice, good->name);
    write(txtContentBuy, good->content);
    write(txtPriceItem, good->priceText);
    show(panelBuy, true);
}

void Upgade::buy() {
    // The row is looked up again at the moment of purchase, so the price charged comes from the
    // table and not from the panel's text. With mode 0, before any offer was opened, the panel is
    // just closed.
    const auto good = shopGoods::byMode(mode);
    if (!good) {
        show(panelBuy, false);
        return;
    }
    if (mode == shopGoods::modeTank2 || mode == shopGoods::modeTank3) {
        buyTank(mode == shopGoods::modeTank2 ? 2 : 3, good->price);
    } else {
        buyItem(mode, good->price);
    }
}

// Expects an itemMode that has a row in the table, as buy has made sure: the lookup for the stock
// key below is not tested. With 200 coins, buying the item priced 150 leaves 50 and adds one to
// its stock.
void Upgade::buyItem(int itemMode, int price) {
    // Compares with the shown balance. Coins of a gift still in flight are counted in owed_ and
    // not in coin, so they cannot be spent until they arrive. A balance equal to the price is
    // enough.
    if (coin < price) {
        notEnoughCoins();
        return;
    }
    coin -= price;
    write(txtCoin, coin);
    writeCoins();
    addStock(stockOf(itemMode), shopGoods::byMode(itemMode)->key, labelOf(itemMode));
    show(panelBuy, false);
}

void Upgade::buyTank(int tank, int price) {
    // A reference, so the assignment below also updates the field that aniPlayer draws from and
    // press tests.
    int& owned = tank == 2 ? numberPlayer2 : numberPlayer3;
    // A tank is paid for once; a second "Buy" for it (the panel reopened by a script) only selects it.
    if (owned == 0) {
        if (coin < price) {
            notEnoughCoins();
            return;
        }
        coin -= price;
        write(txtCoin, coin);
        writeCoins();
    }
    SaveStore store(engine().prefs());
    // Buying a tank also selects it. The model and the owned flag are stored separately, so the
    // tank stays owned when another one is selected later.
    modeTank = tank;
    store.setInt(SaveKeys::modeTank, tank);
    owned = 1;
    store.setInt(tank == 2 ? SaveKeys::numberPlayer2 : SaveKeys::numberPlayer3, 1);
    const platform::Handle<platform::Object>& card = tank == 2 ? player2 : player3;
    // The card is changed only where its parts exist: cardPart gives null for an empty card handle
    // or a missing child, and the purchase stands either way.
    if (platform::Object* picture = cardPart(card, 0)) {
        if (auto* img = picture->getComponent<platform::UiImage>()) {
            img->setColor(platform::Color::white());
        }
    }
    if (platform::Object* lock = cardPart(card, 1)) {
        lock->setActive(false);
    }
    aniPlayer();
    show(panelBuy, false);
}

// Reached before anything is deducted, for example with 30 coins for an item priced 50. The video
// offer takes the place of the buy panel, and the purchase is not retried by itself.
void Upgade::notEnoughCoins() {
    watchOffer("not enough coins");
    show(panelBuy, false);
}

void Upgade::watchOffer(std::string_view title) {
    write(txtTitlePanelWatch, title);
    write(txtContent, watchContent);
    show(panelWatchVideo, true);
}

// Asks the advertisement wrapper for a rewarded video of kind 1; it calls gifVideo when it pays out,
// and shows the level pick's notice when none is ready. Without a wrapper nothing can be shown.
void Upgade::askRewardVideo() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        show(txtNotify, true);
        return;
    }
    // Set before the request, so the kind is already in place when the video is shown or pays out.
    ads->numberReward = rewardShop;
    ads->showRewardAdsVideo();
}

// Expects the field, store key and label of the same item, since nothing here checks that they
// belong together. The stock stops at 1000000, which keeps the stored number within the range
// readClamped accepts.
void Upgade::addStock(int& stock, std::string_view key, platform::Handle<platform::Text>& label) {
    stock = std::min(stock + 1, maxValue);
    SaveStore(engine().prefs()).setInt(key, stock);
    write(label, stock);
}

// Returns the field itself so that addStock can change it. Every number outside 1 to 5 ends at
// detele, so callers must pass item modes only; buy sends the tank modes to buyTank instead.
int& Upgade::stockOf(int itemMode) {
    switch (itemMode) {
    case 1:
        return dame;
    case 2:
        return shield;
    case 3:
        return clock;
    case 4:
        return house;
    case 5:
        return live;
    default:
        return detele;
    }
}

// Must keep the same numbering as stockOf, or a purchase would raise one item and show the count
// under another.
platform::Handle<platform::Text>& Upgade::labelOf(int itemMode) {
    switch (itemMode) {
    case 1:
        return txtDame;
    case 2:
        return txtShield;
    case 3:
        return txtClock;
    case 4:
        return txtHouse;
    case 5:
        return txtLive;
    default:
        return txtDetele;
    }
}

// This and the five handlers after it grant an item without touching the balance or the waiting
// purchase; addStock saves and shows the new count.
void Upgade::gifShield() {
    addStock(shield, SaveKeys::shieldUpgade, txtShield);
    show(panelWatchVideo, false);
}
void Upgade::gifHouse() {
    addStock(house, SaveKeys::houseUpgade, txtHouse);
    show(panelWatchVideo, false);
}
void Upgade::gifDame() {
    addStock(dame, SaveKeys::dameUpgade, txtDame);
    show(panelWatchVideo, false);
}
void Upgade::gifClock() {
    addStock(clock, SaveKeys::clockUpgade, txtClock);
    show(panelWatchVideo, false);
}
void Upgade::gifLive() {
    addStock(live, SaveKeys::liveUpgade, txtLive);
    show(panelWatchVideo, false);
}
// Raises the same stock that item mode 6 sells, naming its field, key and label directly instead
// of going through stockOf and labelOf.
void Upgade::gifDetele() {
    addStock(detele, SaveKeys::deteleUpgade, txtDetele);
    show(panelWatchVideo, false);
}
