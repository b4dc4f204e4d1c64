#include "shop/Upgade.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "shop/GiftTimer.h"
#include "shop/ShopView.h"

#include <algorithm>
#include <string>
#include <vector>

// The daily gift and the rewarded video's coins: the timer, the animation and the crediting.

using shopview::show;
using shopview::write;

void Upgade::onFrame() {
    if (SaveStore(engine().prefs()).getInt(SaveKeys::timeGif, 0) == 1) {
        GetTimeDailyGifl();
    }
}

void Upgade::GetTimeDailyGifl() {
    SaveStore store(engine().prefs());
    time = engine().clock().now();
    if (store.getInt(SaveKeys::hashResetTimeDailyGifl, 0) == 0) {
        store.setString(SaveKeys::timeStart, time.toText());
        store.setInt(SaveKeys::hashResetTimeDailyGifl, 1);
    }
    startTime = store.getString(SaveKeys::timeStart);
    const auto started = platform::DateTime::parse(startTime);
    if (!started) {
        // A start that cannot be read (a damaged store) must not unlock gifts for good: the wait
        // starts again now.
        engine().log().warn("Gift timer: stored \"timeStart\" \"" + startTime +
                            "\" is not a date and time; the 4 hours start again now");
        startTime = time.toText();
        store.setString(SaveKeys::timeStart, startTime);
    }
    timeSpan = started ? time.secondsSinceEpochLocal() - started->secondsSinceEpochLocal() : 0;
    if (giftTimer::isDue(timeSpan)) {
        showGiftState(true);
        return;
    }
    // Locked, also when the clock was set back after a gift: until the stored start plus 4 hours.
    showGiftState(false);
    write(txtTimeGif, giftTimer::countdown(timeSpan));
}

void Upgade::setGif() {
    if (!started_) {
        start();
    }
    SaveStore store(engine().prefs());
    if (store.getInt(SaveKeys::timeGif, 0) == 0) {
        store.setInt(SaveKeys::timeGif, 1);
        store.setInt(SaveKeys::hashResetTimeDailyGifl, 0);
    } else if (giftTimer::isDue(timeSpan)) {
        store.setInt(SaveKeys::hashResetTimeDailyGifl, 0);
    } else {
        return;
    }
    // The next timer tick restarts the 4 hours; until then this gift must not be taken twice.
    timeSpan = 0;
    showGiftState(false);
    giveGift();
}

void Upgade::gifVideo() {
    if (!started_) {
        start();
    }
    giveGift();
    show(panelWatchVideo, false);
}

void Upgade::giveGift() {
    // A hidden shop (a video that pays out after the panel closed) has no coins to fly: the gift
    // reaches the balance at once.
    if (!isActiveAndEnabled()) {
        coin = std::min(coin + giftCoins, maxValue);
        write(txtCoin, coin);
        writeCoins();
        return;
    }
    ++owed_;
    writeCoins();
    startSequence(coinsMove());
}

// The store holds the shown balance plus the coins still in flight, so no gift is lost to a hidden
// panel, a scene change or a killed process while its coins fly.
void Upgade::writeCoins() {
    const long long total = static_cast<long long>(coin) + static_cast<long long>(owed_) * giftCoins;
    SaveStore(engine().prefs())
        .setInt(SaveKeys::coinUpgade, static_cast<int>(std::min<long long>(total, maxValue)));
}

platform::Sequence Upgade::coinsMove() {
    // Each animation counts its own coins, so two overlapping ones (gift and video) both credit.
    ++animations_;
    for (int n = 1; n <= coinsPerGift; ++n) {
        number = n;
        co_await platform::wait(coinSpawnSeconds);
        spawnCoin(n == coinsPerGift);
    }
    if (--animations_ == 0) {
        number = 0;
    }
}

void Upgade::spawnCoin(bool crediting) {
    const platform::Template& coinTemplate = crediting ? eatCoins : eatCoins2;
    if (!coinTemplate) {
        if (crediting) {
            eatCoin();
        }
        return;
    }
    platform::Random& random = engine().random();
    const glm::vec3 at{random.range(-1.0f, 1.0f) * coinSpread, random.range(-1.0f, 1.0f) * coinSpread, 0.0f};
    platform::Object& made = scene().instantiate(coinTemplate, {at, glm::vec3(0.0f), &object()});
    std::erase_if(flying_, [](const platform::Handle<platform::Object>& h) { return !h; });
    flying_.push_back(made.handle());
}

void Upgade::eatCoin() {
    if (!started_) {
        start();
    }
    if (owed_ > 0) {
        --owed_;
    }
    coin = std::min(coin + giftCoins, maxValue);
    write(txtCoin, coin);
    writeCoins();
    if (point && addCoin) {
        platform::Object& label =
            scene().instantiate(point, {glm::vec3(0.0f), glm::vec3(0.0f), addCoin.get()});
        label.transform().setLocalScale(glm::vec3(1.0f));
        if (auto* text = label.getComponentInChildren<platform::Text>()) {
            text->setText("+" + std::to_string(giftCoins));
        }
    }
}

// A hidden shop stops its animations: the coins still owed reach the balance at once instead.
void Upgade::onDisable() {
    stopSequences();
    animations_ = 0;
    number = 0;
    for (auto& coinObject : flying_) {
        if (coinObject) {
            coinObject->destroy();
        }
    }
    flying_.clear();
    if (owed_ > 0) {
        coin = std::min(coin + owed_ * giftCoins, maxValue);
        owed_ = 0;
        write(txtCoin, coin);
        writeCoins();
    }
}
