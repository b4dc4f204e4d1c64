/*
 * Holds the shop's price list as one constant table and finds rows by purchase mode or by button
 * name. Upgade takes prices, texts and store keys from the rows it gets back.
 */
#include "shop/ShopGoods.h"

#include "save/SaveKeys.h"

#include <array>

namespace {

// Modes 1 to 6 must match the cases of Upgade::stockOf and labelOf, or a purchase would raise the
// wrong stock. No row has mode 7, so looking up the watch offer finds nothing.
constexpr std::array<ShopGood, 8> goods = {{
    {1, "Dame", "Star", "Upgrades for tanks: Faster speed, more powerful bullets", 150, "150",
     SaveKeys::dameUpgade},
    {2, "Shield", "Helmet", "Turn on the shield to protect the tank, your tank will not lose blood when hit",
     50, "50", SaveKeys::shieldUpgade},
    {3, "CLock", "Timer", "Enemy tanks will be paralyzed for a short time", 50, "50", SaveKeys::clockUpgade},
    {4, "House", "Spade", "Upgrade bulletproof for bases", 50, "50", SaveKeys::houseUpgade},
    {5, "Live", "Tank", "You will have 1 more life", 50, "50", SaveKeys::liveUpgade},
    {6, "Detele", "Grenade", "10 enemy tanks will be destroyed", 200, "200", SaveKeys::deteleUpgade},
    {shopGoods::modeTank2, "Player2", "Tank Level 2", "Use a level 2 tank with 200 coins", 200, "200",
     SaveKeys::numberPlayer2},
    {shopGoods::modeTank3, "Player3", "Tank Level 3", "Use a level 3 tank with 500 coins", 500, "500",
     SaveKeys::numberPlayer3},
}};

} // namespace

namespace shopGoods {

std::optional<ShopGood> byMode(int mode) {
    for (const ShopGood& g : goods) {
        if (g.mode == mode) {
            return g;
        }
    }
    return std::nullopt;
}

std::optional<ShopGood> byItemButton(std::string_view button) {
    for (const ShopGood& g : goods) {
        // The tank rows are left out, so "Player2" and "Player3" fall through to their own
        // branches in Upgade::press, where an owned tank is selected instead of offered again.
        if (g.button == button && g.mode <= 6) {
            return g;
        }
    }
    return std::nullopt;
}

} // namespace shopGoods
