#pragma once

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Object;
class Text;
} // namespace platform

/// The upgrade shop on the level pick's upgrade panel: turns coins into item stock and tank models,
/// and hands out 20 free coins every 4 hours and for a rewarded video. Every change is written to the
/// save store at once, so the battle reads what the shop sold. One per scene (`instance`).
///
/// A gift's coins are owed from the moment it is given: the balance in the store holds them at once,
/// and the shown balance catches up when the animation's crediting coin reaches "titleCoin". Hiding
/// the shop or leaving the scene mid-flight therefore loses nothing.
class Upgade final : public platform::Component {
public:
    /// The shop of the current scene, set on creation; empty once its scene is gone.
    static inline platform::Handle<Upgade> instance;

    /// Balance and stock are kept within 0..maxValue; a stored value outside it is clamped.
    static constexpr int maxValue = 1'000'000;
    /// Coins of one gift or one video.
    static constexpr int giftCoins = 20;
    /// Coins of one gift animation, and the seconds between two of them.
    static constexpr int coinsPerGift = 5;
    static constexpr double coinSpawnSeconds = 0.15;

    // Item stock and balance, as the store holds them (the balance as shown; see above).
    int dame = 0;
    int shield = 0;
    int house = 0;
    int clock = 0;
    int live = 0;
    int coin = 0;
    /// Coin counter of the newest running gift animation; 0 when none runs.
    int number = 0;
    int detele = 0;
    /// The purchase waiting for "Buy": 1..6 items, 7 the watch-video offer, 8 and 9 tanks 2 and 3.
    int mode = 0;
    /// The tank model the player drives, 1..3.
    int modeTank = 1;
    /// 1 when tank 2 or tank 3 is owned.
    int numberPlayer2 = 0;
    int numberPlayer3 = 0;

    // Read-outs (scene).
    platform::Handle<platform::Text> txtDame;
    platform::Handle<platform::Text> txtShield;
    platform::Handle<platform::Text> txtHouse;
    platform::Handle<platform::Text> txtClock;
    platform::Handle<platform::Text> txtLive;
    platform::Handle<platform::Text> txtCoin;
    /// The gift's countdown, and the caption shown while the gift is free.
    platform::Handle<platform::Text> txtTimeGif;
    platform::Handle<platform::Text> txtFree;
    /// The floating "+20" label (scene template).
    platform::Template point;
    platform::Handle<platform::Text> txtDetele;
    /// Title and body of the watch-video panel.
    platform::Handle<platform::Text> txtTitlePanelWatch;
    platform::Handle<platform::Text> txtContent;
    /// Body, title, price and item name of the buy panel.
    platform::Handle<platform::Text> txtContentBuy;
    platform::Handle<platform::Text> txtTitleBuy;
    platform::Handle<platform::Text> txtPriceItem;
    platform::Handle<platform::Text> txtContentPrice;

    // Gift timer.
    /// The local date and time of the last timer tick.
    platform::DateTime time;
    /// Seconds since the running gift timer started, at the last tick.
    std::int64_t timeSpan = 0;
    /// The stored start of the running timer, as text.
    std::string startTime;

    /// The gift button (scene).
    platform::Handle<platform::Object> gifCoins;
    /// The coin templates of the gift animation: four from `eatCoins2`, the fifth from `eatCoins`.
    platform::Template eatCoins2;
    platform::Template eatCoins;
    /// Where the "+20" label is shown.
    platform::Handle<platform::Object> addCoin;
    platform::Handle<platform::Object> panelWatchVideo;
    /// The three tank cards: child 0 the tank picture (an animator with the integer "mode"), child 1
    /// the lock shown while the tank is not owned.
    platform::Handle<platform::Object> player1;
    platform::Handle<platform::Object> player2;
    platform::Handle<platform::Object> player3;
    platform::Handle<platform::Object> panelBuy;
    /// Card frames: index 0 the selected card, 1 the others.
    std::array<std::string, 2> image;
    /// The notice shown when a rewarded video cannot be shown (the level pick's).
    platform::Handle<platform::Object> txtNotify;
    /// How far from the shop's centre a gift coin appears, canvas units (either way, both axes).
    float coinSpread = 108.0f;

    /// The one handler of every shop button: acts on the name of the button just pressed.
    void btnUpgade();
    /// Acts as a press of the button named `name` would.
    void press(std::string_view name);
    /// The gift button.
    void setGif();
    /// A rewarded video of kind 1 paid out: the coin animation, worth 20 coins.
    void gifVideo();
    /// One more of an item each, for binding to buttons; each closes the watch-video panel.
    void gifShield();
    void gifHouse();
    void gifDame();
    void gifClock();
    void gifLive();
    void gifDetele();
    /// An arriving crediting coin: one gift of 20 coins reaches the shown balance.
    void eatCoin();
    /// Redraws the three tank cards from `modeTank`, `numberPlayer2` and `numberPlayer3`.
    void aniPlayer();
    /// One tick of the gift timer (every frame once the first gift was taken).
    void GetTimeDailyGifl();
    /// The gift animation: five coins 0.15 s apart, the fifth crediting the gift.
    platform::Sequence coinsMove();

    /// Coins given but not yet shown in the balance (their crediting coin is still on its way).
    int owedCoins() const { return owed_ * giftCoins; }

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onFrame() override;
    void onDisable() override;

private:
    void start();
    void readStock();
    void showStock();
    void showGiftState(bool free);
    void buy();
    void buyItem(int mode, int price);
    void buyTank(int tank, int price);
    void notEnoughCoins();
    void openBuyPanel(int mode);
    void selectTank(int tank);
    void watchOffer(std::string_view title);
    void askRewardVideo();
    void giveGift();
    void addStock(int& stock, std::string_view key, platform::Handle<platform::Text>& label);
    void writeCoins();
    void spawnCoin(bool crediting);
    void settleOwed();
    int& stockOf(int mode);
    platform::Handle<platform::Text>& labelOf(int mode);
    int readClamped(std::string_view key, int fallback) const;

    bool started_ = false;
    /// Gifts given whose coins are not yet in `coin`.
    int owed_ = 0;
    /// Gift animations running now.
    int animations_ = 0;
    /// Coins in flight, removed when the shop is hidden (their gift is settled then).
    std::vector<platform::Handle<platform::Object>> flying_;
};
