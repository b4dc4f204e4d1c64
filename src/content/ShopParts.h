#pragma once

#include "content/ShopLayout.h"
#include "platform/Scene.h"

class Upgade;

namespace platform {
class Object;
}

/// The pieces of the shop's screen, each put on `shop` and wired to its `Upgade` (ShopBuilder).
namespace content::shopparts {

/// The coin balance "titleCoin", the way to the tanks "Tanks", the video offer "Watch" and the gift.
void buildTopBar(platform::Object& shop, platform::Object& tankPanel, Upgade& upgade, const ShopDef& def);
/// The six item buttons "Dame" ... "Detele", each with its picture, stock and price.
void buildItems(platform::Object& shop, Upgade& upgade, const ShopDef& def);
/// On `panel`: its ground, the way back "Items" and the cards "Player1" ... "Player3".
void buildTankPage(platform::Object& panel, Upgade& upgade, const ShopDef& def);
/// The buy panel ("Buy", "Cancel") and the watch-video panel ("Ok", "No") over `host`, hidden.
void buildDialogs(platform::Object& host, Upgade& upgade, const ShopDef& def);
/// The flying coin: `count` 1 on the one that credits the gift.
platform::Template coinTemplate(const ShopDef& def, int count);
/// The floating "+20".
platform::Template gainTemplate(const ShopDef& def);

} // namespace content::shopparts
