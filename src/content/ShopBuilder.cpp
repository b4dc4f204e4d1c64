/*
 * Turns the measures of a ShopDef into UI objects and fills the fields of one Upgade, through
 * which that component then runs the screen. buildShop adds the Upgade first because each part
 * builder writes handles into it, then builds the top bar, the items, the tank page and the
 * dialogs, and adds ModeTank at the end. Presses go back to the Upgade, except on the tank button,
 * which just shows the tank panel. The click handlers outlive these functions, so they hold
 * handles and test them before use.
 */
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

#include <functional>
#include <string>

namespace content {

namespace shopparts {

// Everything here hangs on `shop` at the height `topRow`; `tankPanel` is only referred to, so the
// "Tanks" button can show it. The handles stored in `upgade` are the balance text, the gift button
// and the gift's two captions.
void buildTopBar(platform::Object& shop, platform::Object& tankPanel, Upgade& upgade, const ShopDef& def) {
    const platform::Handle<Upgade> owner = platform::handleOf(upgade);
    const auto press = [owner] {
        if (owner) {
            owner->btnUpgade();
        }
    };
    // The balance: the gift's coins fly to it and it counts them in.
    platform::Object& balance = shopui::box(shop, "titleCoin", def.balanceSize, {def.balanceX, def.topRow});
    balance.setTag("coin");
    // The icon is a square as high as the box, flush with its left edge: with 250 x 64 its centre
    // is at -125 + 32 = -93. The number's box is 174 wide around x = 38, so it starts 12 after the
    // icon and ends at the right edge, 125.
    const float iconX = -def.balanceSize.x / 2.0f + def.balanceSize.y / 2.0f;
    shopui::picture(balance, "Icon", "icon_coin", glm::vec2(def.balanceSize.y), {iconX, 0.0f});
    upgade.txtCoin = platform::handleOf(
        shopui::label(balance, "Coins", "0", def.balanceText,
                      {def.balanceSize.x - def.balanceSize.y - 12.0f, def.balanceSize.y},
                      {def.balanceSize.y / 2.0f + 6.0f, 0.0f}, def.gold, platform::TextAnchor::MiddleLeft));

    // A wide button with its picture on the left and its caption beside it.
    const auto iconButton = [&](const std::string& name, float width, float x, const char* icon,
                                std::function<void()> onClick) -> platform::Object& {
        // The icon starts 18 in from the left edge: a 220 wide button with a 60 icon puts its
        // centre at -110 + 18 + 30 = -62.
        const glm::vec2 size{width, def.buttonHeight};
        platform::Object& button = shopui::wideButton(shop, name, size, {x, def.topRow}, std::move(onClick));
        shopui::picture(button, "Icon", icon, glm::vec2(def.buttonIcon),
                        {-width / 2.0f + 18.0f + def.buttonIcon / 2.0f, 0.0f});
        return button;
    };
    // Reads the width back from the button, so one formula serves both button sizes. On the 220
    // wide button the box is 130 wide around x = 36, from -29 to 101, which leaves 3 after the
    // icon and 9 before the right edge. A longer caption needs a wider button or smaller text.
    const auto caption = [&](platform::Object& button, const std::string& name, const std::string& text,
                             platform::Color color) -> platform::Text& {
        const float width = button.getComponent<platform::RectTransform>()->sizeDelta().x;
        return shopui::label(button, name, text, def.buttonText,
                             {width - def.buttonIcon - 30.0f, def.buttonText * 1.4f},
                             {(def.buttonIcon + 12.0f) / 2.0f, 0.0f}, color);
    };
    const platform::Handle<platform::Object> tanks = tankPanel.handle();
    platform::Object& choose = iconButton("Tanks", def.tanksWidth, def.tanksX, def.tanksIcon, [tanks] {
        if (tanks) {
            tanks->setActive(true);
        }
    });
    caption(choose, "Text", "TANKS", def.text);

    // Uses the same argument-free btnUpgade() as the item buttons, so the handler itself doesn't
    // say which button was pressed.
    platform::Object& watch = iconButton("Watch", def.offerWidth, def.watchX, "icon_video", press);
    caption(watch, "Text", "VIDEO +20", def.gold);

    platform::Object& gift = iconButton("Gift", def.offerWidth, def.giftX, "icon_gift", [owner] {
        if (owner) {
            owner->setGif();
        }
    });
    upgade.gifCoins = gift.handle();
    // Both captions get the same box on the gift button, so only one may be active at a time. The
    // countdown starts hidden, which leaves "FREE +20" showing until the Upgade changes it.
    upgade.txtFree = platform::handleOf(caption(gift, "Free", "FREE +20", def.gold));
    upgade.txtTimeGif = platform::handleOf(caption(gift, "TimeGif", "03:59:59", def.soft));
    upgade.txtTimeGif->object().setActive(false);
}

// Lays the items out as a centred row and hands each stock text to its own field of `upgade`.
void buildItems(platform::Object& shop, Upgade& upgade, const ShopDef& def) {
    const platform::Handle<Upgade> owner = platform::handleOf(upgade);
    // Matched to def.items by index alone: the first item's number goes to txtDame, the last one's
    // to txtDetele. Reordering the items without this table would show stocks under the wrong
    // pictures, and a seventh item would run past its end.
    platform::Handle<platform::Text>* stock[] = {&upgade.txtDame,  &upgade.txtShield, &upgade.txtClock,
                                                 &upgade.txtHouse, &upgade.txtLive,   &upgade.txtDetele};
    // Centres the row for any number of items: six at a pitch of 190 start at -190 * 5 / 2 = -475
    // and end at 475. Tiles 176 wide leave gaps of 14 and reach 563 to each side, inside the
    // shop's 580.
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
        // Placed down from the tile's top edge: 125 - 22 - 52 = 51, so the picture spans 103 to -1
        // and the caption centred on -14 comes below it.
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

// The template runs after this call has returned, and `def` may be buildShop's temporary default,
// so the lambda keeps a copy; a captured reference would dangle.
platform::Template coinTemplate(const ShopDef& def, int count) {
    return [def, count](platform::Object& o) {
        o.setName(count == 1 ? "GiftCoin" : "Coin");
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setSizeDelta(glm::vec2(def.coinSize));
        auto& image = o.addComponent<platform::UiImage>("icon_coin");
        // A coin in flight passes over buttons and must not take their touches.
        image.setRaycastTarget(false);
        auto& c = o.addComponent<Coin>();
        c.count = count;
        c.speed = def.coinSpeed;
    };
}

// Copies `def` for the same reason as coinTemplate. The text is fixed at "+20", so a change of the
// gift's amount has to be made here and in the top bar's captions too.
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

platform::Object& buildShop(platform::Object& shop, platform::Object& tankPanel, platform::Object* notice,
                            const ShopDef& def) {
    // A shop that already has a RectTransform keeps its own size; def.size serves only one without
    // it. The parts are placed by fixed offsets from the centre and don't adapt to another size.
    if (!shop.getComponent<platform::RectTransform>()) {
        shop.addComponent<platform::RectTransform>().setSizeDelta(def.size);
    }
    auto& upgade = shop.addComponent<Upgade>();
    // Index 0 is the selected frame and index 1 the plain one, the one buildTankPage puts on each
    // new card.
    upgade.image = def.cardFrames;
    upgade.coinSpread = def.coinSpread;
    // The two coins differ in count and name only: 0 makes "Coin", 1 makes "GiftCoin".
    upgade.eatCoins2 = shopparts::coinTemplate(def, 0);
    upgade.eatCoins = shopparts::coinTemplate(def, 1);
    upgade.point = shopparts::gainTemplate(def);
    if (notice) {
        upgade.txtNotify = notice->handle();
    }
    shopparts::buildTopBar(shop, tankPanel, upgade, def);
    shopparts::buildItems(shop, upgade, def);
    // The "+20" rises from just under the balance.
    upgade.addCoin =
        shopui::box(shop, "AddCoin", {200.0f, 60.0f}, {def.balanceX, def.topRow - def.balanceSize.y - 10.0f})
            .handle();
    shopparts::buildTankPage(tankPanel, upgade, def);
    // Without a parent the dialogs go on the shop itself and cover no more than its area.
    shopparts::buildDialogs(shop.parent() ? *shop.parent() : shop, upgade, def);
    // Last: showing the tank panel redraws the cards, which needs the shop's parts in place.
    tankPanel.addComponent<ModeTank>();
    return shop;
}

} // namespace content
