#pragma once

#include "content/ShopLayout.h"

namespace platform {
class Object;
}

namespace content {

/// Fills `shop` (an empty UI object under a canvas) with the upgrade shop: its `Upgade`, the coin
/// balance "titleCoin", the "Tanks", "Watch" and gift buttons, the six items with picture, stock and
/// price, and the coin templates. `tankPanel` (the host's tank panel over the same area, shown by
/// "Tanks" and hidden by "Items") gets the three tank cards and its `ModeTank`. The buy and
/// watch-video panels cover the shop's parent, so they also cover the host's own buttons. `notice`
/// is the host's notice for a video that cannot be shown. Returns the shop's object.
platform::Object& buildShop(platform::Object& shop, platform::Object& tankPanel,
                            platform::Object* notice = nullptr, const ShopDef& def = {});

} // namespace content
