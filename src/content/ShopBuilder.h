#pragma once

#include "content/ShopLayout.h"

namespace platform {
class Object;
}

namespace content {

/// Fills `shop` (an empty UI object under a canvas) with the upgrade shop: its `Upgade`, the coin
/// balance "titleCoin", the gift and video buttons, the six items with picture, stock and price, the
/// buy and watch-video panels and the coin templates. The three tank cards go on `tankPanel` with its
/// `ModeTank` when one is given (a panel of the host's), else on the shop itself. `notice` is the
/// host's notice for a video that cannot be shown. Returns the shop's object.
platform::Object& buildShop(platform::Object& shop, platform::Object* tankPanel = nullptr,
                            platform::Object* notice = nullptr, const ShopDef& def = {});

} // namespace content
