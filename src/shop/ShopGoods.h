#pragma once

#include <optional>
#include <string_view>

/// What the shop sells: one row per purchase that "Buy" can complete, keyed by the shop's `mode`.
struct ShopGood {
    int mode;                   ///< the purchase waiting for "Buy"
    std::string_view button;    ///< the shop button that opens the buy panel for it
    std::string_view name;      ///< shown as the item's name on the buy panel
    std::string_view content;   ///< shown as the item's description
    int price;                  ///< coins
    std::string_view priceText; ///< shown as the price
    std::string_view key;       ///< the stock key, or the owned flag of a tank
};

namespace shopGoods {

/// The watch-video offer opened by "Watch": "Buy" only closes the buy panel for it.
inline constexpr int modeWatch = 7;
inline constexpr int modeTank2 = 8;
inline constexpr int modeTank3 = 9;

/// The row of a `mode`, or nothing (7 and any value outside the table).
std::optional<ShopGood> byMode(int mode);
/// The row of an item button ("Dame" ... "Detele"), or nothing.
std::optional<ShopGood> byItemButton(std::string_view button);

} // namespace shopGoods
