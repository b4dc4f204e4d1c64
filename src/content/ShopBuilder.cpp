#include "content/ShopBuilder.h"

#include "content/ShopParts.h"
#include "content/ShopWidgets.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/ModeTank.h"
#include "shop/Coin.h"
#include "shop/GainLabel.h"
#include "shop/Upgade.h"

namespace content {

namespace shopparts {

void buildTopBar(platform::Object& shop, Upgade& upgade, const ShopDef& def) {
    const platform::Handle<Upgade> owner = platform::handleOf(upgade);
    // The balance: the gift's coins fly to it and it counts them in.
    platform::Object& balance = shopui::box(shop, "titleCoin", {def.balanceIcon + 260.0f, def.balanceIcon},
                                            {def.balancePos.x, def.topRow});
    balance.setTag("coin");
    shopui::picture(balance, "Icon", "icon_coin", glm::vec2(def.balanceIcon), {-130.0f, 0.0f});
    upgade.txtCoin = platform::handleOf(
        shopui::label(balance, "Coins", "0", def.balanceText, {240.0f, def.balanceIcon},
                      {def.balanceIcon / 2.0f + 12.0f, 0.0f}, def.gold, platform::TextAnchor::MiddleLeft));

    platform::Object& watch =
        shopui::wideButton(shop, "Watch", def.wideButton, {def.watchX, def.topRow}, [owner] {
            if (owner) {
                owner->btnUpgade();
            }
        });
    shopui::picture(watch, "Icon", "icon_video", glm::vec2(def.buttonIcon),
                    {-def.wideButton.x / 2.0f + 56.0f, 0.0f});
    shopui::label(watch, "Text", "VIDEO +20", def.buttonText, {220.0f, def.buttonText * 1.4f}, {46.0f, 0.0f},
                  def.gold);

    platform::Object& gift =
        shopui::wideButton(shop, "Gift", def.wideButton, {def.giftX, def.topRow}, [owner] {
            if (owner) {
                owner->setGif();
            }
        });
    shopui::picture(gift, "Icon", "icon_gift", glm::vec2(def.buttonIcon),
                    {-def.wideButton.x / 2.0f + 56.0f, 0.0f});
    upgade.gifCoins = gift.handle();
    upgade.txtFree = platform::handleOf(shopui::label(
        gift, "Free", "FREE +20", def.buttonText, {220.0f, def.buttonText * 1.4f}, {36.0f, 0.0f}, def.gold));
    upgade.txtTimeGif =
        platform::handleOf(shopui::label(gift, "TimeGif", "03:59:59", def.buttonText,
                                         {220.0f, def.buttonText * 1.4f}, {36.0f, 0.0f}, def.soft));
    upgade.txtTimeGif->object().setActive(false);
}

void buildItems(platform::Object& shop, Upgade& upgade, const ShopDef& def) {
    const platform::Handle<Upgade> owner = platform::handleOf(upgade);
    platform::Handle<platform::Text>* stock[] = {&upgade.txtDame,  &upgade.txtShield, &upgade.txtClock,
                                                 &upgade.txtHouse, &upgade.txtLive,   &upgade.txtDetele};
    const float first = -def.itemPitch * (static_cast<float>(def.items.size()) - 1.0f) / 2.0f;
    const glm::vec2 tile = def.itemTile;
    for (std::size_t i = 0; i < def.items.size(); ++i) {
        const ShopItemLook& look = def.items[i];
        platform::Object& item = shopui::box(shop, look.button, tile,
                                             {first + def.itemPitch * static_cast<float>(i), def.itemRow});
        auto& frame = item.addComponent<platform::UiImage>("card_frame");
        frame.setBorder({16.0f, 16.0f, 16.0f, 16.0f});
        frame.setBorderScale(2.0f);
        item.addComponent<platform::Button>([owner] {
            if (owner) {
                owner->btnUpgade();
            }
        });
        shopui::picture(item, "Picture", look.sprite, glm::vec2(def.itemPicture),
                        {0.0f, tile.y / 2.0f - 22.0f - def.itemPicture / 2.0f});
        shopui::label(item, "Name", look.caption, def.itemCaption, {tile.x, def.itemCaption * 1.3f},
                      {0.0f, -14.0f}, def.soft);
        *stock[i] = platform::handleOf(shopui::label(
            item, "Stock", "0", def.stockText, {80.0f, def.stockText * 1.3f},
            {tile.x / 2.0f - 44.0f, tile.y / 2.0f - 30.0f}, def.text, platform::TextAnchor::MiddleRight));
        shopui::picture(item, "CoinIcon", "icon_coin", glm::vec2(def.priceIcon),
                        {-34.0f, -tile.y / 2.0f + 36.0f});
        shopui::label(item, "Price", look.price, def.priceText, {100.0f, def.priceText * 1.3f},
                      {38.0f, -tile.y / 2.0f + 36.0f}, def.gold, platform::TextAnchor::MiddleLeft);
    }
}

platform::Template coinTemplate(const ShopDef& def, int count) {
    return [def, count](platform::Object& o) {
        o.setName(count == 1 ? "GiftCoin" : "Coin");
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setSizeDelta(glm::vec2(def.coinSize));
        auto& image = o.addComponent<platform::UiImage>("icon_coin");
        image.setRaycastTarget(false);
        auto& c = o.addComponent<Coin>();
        c.count = count;
        c.speed = def.coinSpeed;
    };
}

platform::Template gainTemplate(const ShopDef& def) {
    return [def](platform::Object& o) {
        o.setName("Point");
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setSizeDelta({200.0f, def.gainText * 1.4f});
        auto& t = o.addComponent<platform::Text>("+20");
        t.setFontSize(def.gainText);
        t.setBold(true);
        t.setOutline(3.0f, platform::Color::black());
        t.setColor(def.gold);
        o.addComponent<GainLabel>();
    };
}

} // namespace shopparts

platform::Object& buildShop(platform::Object& shop, platform::Object* tankPanel, platform::Object* notice,
                            const ShopDef& def) {
    if (!shop.getComponent<platform::RectTransform>()) {
        shop.addComponent<platform::RectTransform>().setSizeDelta(def.size);
    }
    auto& upgade = shop.addComponent<Upgade>();
    upgade.image = def.cardFrames;
    upgade.coinSpread = def.coinSpread;
    upgade.eatCoins2 = shopparts::coinTemplate(def, 0);
    upgade.eatCoins = shopparts::coinTemplate(def, 1);
    upgade.point = shopparts::gainTemplate(def);
    if (notice) {
        upgade.txtNotify = notice->handle();
    }
    shopparts::buildTopBar(shop, upgade, def);
    shopparts::buildItems(shop, upgade, def);
    // The "+20" rises from just under the balance.
    upgade.addCoin =
        shopui::box(shop, "AddCoin", {200.0f, 60.0f}, {def.balancePos.x, def.topRow - 70.0f}).handle();
    platform::Object& cards = tankPanel ? *tankPanel : shop;
    shopparts::buildTankCards(cards, upgade, def);
    if (def.playAndBack) {
        const platform::Handle<Upgade> owner = platform::handleOf(upgade);
        const auto press = [owner] {
            if (owner) {
                owner->btnUpgade();
            }
        };
        const glm::vec2 size = def.playAndBackButton;
        const float x = def.size.x / 2.0f - size.x / 2.0f - 6.0f;
        shopui::label(shopui::wideButton(shop, "Back", size, {-x, def.tankRow}, press), "Text", "BACK",
                      def.dialogButtonText, size, {0.0f, 0.0f});
        shopui::label(shopui::wideButton(shop, "Play", size, {x, def.tankRow}, press), "Text", "PLAY",
                      def.dialogButtonText, size, {0.0f, 0.0f});
    }
    shopparts::buildDialogs(shop, upgade, def);
    // Last: showing its panel redraws the cards, which needs the shop's parts in place.
    cards.addComponent<ModeTank>();
    return shop;
}

} // namespace content
