/*
 * Builds the shop's two modal panels, one to confirm a purchase and one to offer a video, and
 * leaves both hidden. buildDialogs makes each from the same helpers: a shade with a centred
 * window, texts, two buttons and a focus scope. Most texts start empty; their handles go into the
 * Upgade, which also gets each panel's root so that it can show and hide the whole panel. The
 * buttons only report back to btnUpgade() and don't close anything themselves.
 */
#include "content/ScreenParts.h"
#include "content/ShopParts.h"
#include "content/ShopWidgets.h"
#include "platform/Object.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shop/Upgade.h"

namespace content::shopparts {

namespace {

// Plain references to objects the scene owns, for use while building; what must last longer is
// kept as a handle. `root` is what gets shown, hidden and given the focus scope, `window` is the
// parent of the contents.
struct Dialog {
    platform::Object& root;
    platform::Object& window;
};

// A modal panel over the host: the shade takes every touch, so only the panel's buttons answer, and
// the keyboard focus stays on them until it closes.
Dialog dialog(platform::Object& host, const std::string& name, const ShopDef& def) {
    platform::Object& root = filling(host, name);
    root.addComponent<platform::UiImage>("", def.shade);
    // The window keeps its fixed size in the middle, while the root around it takes the host's.
    platform::Object& window = shopui::box(root, "Window", def.dialog, glm::vec2(0.0f));
    auto& frame = window.addComponent<platform::UiImage>("panel");
    frame.setBorder({16.0f, 16.0f, 16.0f, 16.0f});
    frame.setBorderScale(3.0f);
    return {root, window};
}

platform::Object& dialogButton(platform::Object& window, const std::string& name, const std::string& caption,
                               float x, Upgade& upgade, const ShopDef& def) {
    const platform::Handle<Upgade> owner = platform::handleOf(upgade);
    // Sets the button's bottom edge 40 above the window's: -280 + 48 + 40 = -192 for a 560 high
    // window and a 96 high button.
    const float y = -def.dialog.y / 2.0f + def.dialogButton.y / 2.0f + 40.0f;
    platform::Object& button = shopui::wideButton(window, name, def.dialogButton, {x, y}, [owner] {
        if (owner) {
            owner->btnUpgade();
        }
    });
    shopui::label(button, "Text", caption, def.dialogButtonText, def.dialogButton, glm::vec2(0.0f));
    return button;
}

// Both buttons must belong to this dialog. `first` has the focus when it opens; `back` is the one
// Escape stands for, so it has to be the declining button.
void focusOn(Dialog& d, platform::Object& first, platform::Object& back) {
    auto& scope = d.root.addComponent<platform::FocusScope>();
    scope.setFirstFocus(&first);
    scope.setBackButton(&back);
}

// An empty line of text 40 short of the window on each side, with `y` its centre from the window's
// centre. The box is 1.4 times the font size high, room for one line.
platform::Handle<platform::Text> text(platform::Object& window, const std::string& name, float size, float y,
                                      platform::Color color, const ShopDef& def) {
    return platform::handleOf(
        shopui::label(window, name, "", size, {def.dialog.x - 80.0f, size * 1.4f}, {0.0f, y}, color));
}

} // namespace

void buildDialogs(platform::Object& host, Upgade& upgade, const ShopDef& def) {
    // Heights are counted down from the window's top edge, at 280 for the default size, so `top -
    // 70` puts the buy title's centre at 210.
    const float top = def.dialog.y / 2.0f;
    Dialog buy = dialog(host, "PanelBuy", def);
    upgade.txtTitleBuy = text(buy.window, "Title", def.dialogTitle, top - 70.0f, def.text, def);
    upgade.txtContentPrice = text(buy.window, "Name", def.dialogName, top - 150.0f, def.gold, def);
    upgade.txtContentBuy = text(buy.window, "Content", def.dialogBody, top - 225.0f, def.soft, def);
    // Labels are made bold; the long description has to be plain to fit its line.
    upgade.txtContentBuy->setBold(false);
    // Coin and price stand side by side around the middle: the coin, 34 * 1.4 = 47.6 wide, ends
    // near -26 and the price's box starts at 90 - 100 = -10.
    shopui::picture(buy.window, "CoinIcon", "icon_coin", glm::vec2(def.priceIcon * 1.4f),
                    {-50.0f, top - 305.0f});
    upgade.txtPriceItem =
        platform::handleOf(shopui::label(buy.window, "Price", "", def.dialogName, {200.0f, 60.0f},
                                         {90.0f, top - 305.0f}, def.gold, platform::TextAnchor::MiddleLeft));
    // A quarter of the window's width to each side: centres at 300 and -300, so 280 wide buttons
    // leave 320 between them.
    platform::Object& buyButton = dialogButton(buy.window, "Buy", "BUY", def.dialog.x / 4.0f, upgade, def);
    focusOn(buy, buyButton, dialogButton(buy.window, "Cancel", "CANCEL", -def.dialog.x / 4.0f, upgade, def));
    upgade.panelBuy = buy.root.handle();
    buy.root.setActive(false);

    // Same construction as the buy panel, with "No" as the way back.
    Dialog watch = dialog(host, "PanelWatchVideo", def);
    upgade.txtTitlePanelWatch = text(watch.window, "Title", def.dialogTitle, top - 90.0f, def.text, def);
    shopui::picture(watch.window, "Icon", "icon_video", glm::vec2(96.0f), {0.0f, top - 200.0f});
    upgade.txtContent = text(watch.window, "Content", def.dialogBody, top - 300.0f, def.soft, def);
    upgade.txtContent->setBold(false);
    platform::Object& ok = dialogButton(watch.window, "Ok", "WATCH", def.dialog.x / 4.0f, upgade, def);
    focusOn(watch, ok, dialogButton(watch.window, "No", "NO", -def.dialog.x / 4.0f, upgade, def));
    upgade.panelWatchVideo = watch.root.handle();
    // Hidden only once its contents are complete and its handle is stored; through that handle the
    // Upgade can still reach the inactive panel.
    watch.root.setActive(false);
}

} // namespace content::shopparts
