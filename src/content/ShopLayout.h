#pragma once

#include "platform/Color.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

/// The look of the upgrade shop, in reference pixels of the host's canvas (1080 high), measured from
/// the centre of the shop's own object. The shop is made for a 1400 x 820 area (it fits a 4:3 screen): the
/// coin balance, the video offer and the gift along the top, the six items in a row, the three tanks below
/// them.
namespace content {

struct ShopItemLook {
    const char* button;  ///< the shop button's object name, which the shop reads
    const char* sprite;  ///< its picture
    const char* caption; ///< shown under the picture (the item's name in battle)
    const char* price;   ///< shown beside the coin under it
};

struct ShopDef {
    glm::vec2 size{1400.0f, 820.0f};
    // Top bar.
    float topRow = 350.0f;               ///< y of the balance, the video offer and the gift
    glm::vec2 balancePos{-520.0f, 0.0f}; ///< x of the balance (y from topRow)
    float balanceIcon = 64.0f;
    float balanceText = 56.0f;
    glm::vec2 wideButton{320.0f, 104.0f}; ///< the video offer and the gift button
    float watchX = 170.0f;
    float giftX = 520.0f;
    float buttonIcon = 64.0f;
    float buttonText = 38.0f;
    // Item row.
    float itemRow = 110.0f;
    glm::vec2 itemTile{204.0f, 250.0f};
    float itemPitch = 224.0f;
    float itemPicture = 112.0f;
    float itemCaption = 28.0f;
    float stockText = 34.0f;
    float priceText = 34.0f;
    float priceIcon = 36.0f;
    std::array<ShopItemLook, 6> items{{{"Dame", "button_item_star", "STAR", "150"},
                                       {"Shield", "button_item_shield", "HELMET", "50"},
                                       {"CLock", "button_item_clock", "TIMER", "50"},
                                       {"House", "button_item_house", "SPADE", "50"},
                                       {"Live", "button_item_live", "TANK", "50"},
                                       {"Detele", "button_item_grenade", "GRENADE", "200"}}};
    // Tank row.
    float tankRow = -240.0f;
    glm::vec2 tankCard{280.0f, 300.0f};
    float tankPitch = 320.0f;
    float tankPicture = 192.0f; ///< 6 px per sprite pixel of a 32-px tank
    float lockSize = 72.0f;
    float tankCaption = 30.0f;
    std::array<const char*, 3> tankCaptions{"TANK 1", "TANK 2", "TANK 3"};
    std::array<const char*, 3> tankPrices{"", "200", "500"};
    /// The battle's first-life look of each model: model n starts at level n.
    std::array<const char*, 3> tankLooks{"player_m1_l1", "player_m2_l2", "player_m3_l3"};
    float treadFramesPerSecond = 8.0f;
    std::array<std::string, 2> cardFrames{"card_frame_selected", "card_frame"};
    // Buy and watch-video panels, over the whole shop.
    glm::vec2 dialog{1120.0f, 560.0f};
    platform::Color shade{0.0f, 0.0f, 0.03f, 0.72f};
    float dialogTitle = 52.0f;
    float dialogName = 44.0f;
    float dialogBody = 28.0f;
    glm::vec2 dialogButton{280.0f, 96.0f};
    float dialogButtonText = 40.0f;
    // Gift coins and the "+20".
    float coinSize = 56.0f;
    float coinSpeed = 864.0f;  ///< a world unit of the Part is 108 canvas units (10 units a screen high)
    float coinSpread = 108.0f; ///< the same scale for the spread of ±1
    float gainText = 44.0f;
    platform::Color gold{1.0f, 0.86f, 0.3f, 1.0f};
    platform::Color text{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color soft{0.75f, 0.8f, 0.95f, 1.0f};
    glm::vec2 playAndBackButton{200.0f, 96.0f}; ///< beside the tank row
    /// With its own "Play" and "Back" buttons (a shop on its own screen); the level pick has its own.
    bool playAndBack = false;
};

} // namespace content
