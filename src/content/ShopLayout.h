#pragma once

#include "platform/Color.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

/// The look of the upgrade shop, in reference pixels of the host's canvas (1080 high), measured from
/// the centre of the shop's own area (1160 x 520 on the level pick's upgrade panel). The shop's page
/// has the coin balance, the tank choice, the video offer and the gift along the top and the six
/// items below; the tank page, on the host's tank panel over the same area, has the three tanks.
namespace content {

struct ShopItemLook {
    const char* button;  ///< the shop button's object name, which the shop reads
    const char* sprite;  ///< its picture
    const char* caption; ///< shown under the picture (the item's name in battle)
    const char* price;   ///< shown beside the coin under it
};

struct ShopDef {
    glm::vec2 size{1160.0f, 520.0f};
    // Top bar.
    float topRow = 200.0f; ///< y of the balance and the three buttons beside it
    float balanceX = -455.0f;
    glm::vec2 balanceSize{250.0f, 64.0f};
    float balanceText = 56.0f;
    float buttonHeight = 96.0f; ///< the tank choice, the video offer and the gift
    float tanksWidth = 220.0f;
    float tanksX = -190.0f;
    const char* tanksIcon = "player_m1_l1_0";
    float offerWidth = 300.0f; ///< the video offer and the gift
    float watchX = 100.0f;
    float giftX = 430.0f;
    glm::vec2 wideButton{280.0f, 96.0f}; ///< the way back from the tank page
    float buttonIcon = 60.0f;
    float buttonText = 34.0f;
    // Item row.
    float itemRow = -60.0f;
    glm::vec2 itemTile{176.0f, 250.0f};
    float itemPitch = 190.0f;
    float itemPicture = 104.0f;
    float itemCaption = 26.0f;
    float stockText = 34.0f;
    float priceText = 32.0f;
    float priceIcon = 34.0f;
    std::array<ShopItemLook, 6> items{{{"Dame", "button_item_star", "STAR", "150"},
                                       {"Shield", "button_item_shield", "HELMET", "50"},
                                       {"CLock", "button_item_clock", "TIMER", "50"},
                                       {"House", "button_item_house", "SPADE", "50"},
                                       {"Live", "button_item_live", "TANK", "50"},
                                       {"Detele", "button_item_grenade", "GRENADE", "200"}}};
    // Tank page.
    platform::Color pageGround{0.15f, 0.18f, 0.33f, 1.0f}; ///< the upgrade panel's own "panel" blue
    float tankRow = -30.0f;
    glm::vec2 tankCard{300.0f, 330.0f};
    float tankPitch = 340.0f;
    float tankPicture = 192.0f; ///< 6 px per sprite pixel of a 32-px tank
    float lockSize = 72.0f;
    float tankCaption = 30.0f;
    std::array<const char*, 3> tankCaptions{"TANK 1", "TANK 2", "TANK 3"};
    std::array<const char*, 3> tankPrices{"", "200", "500"};
    /// The battle's first-life look of each model: model n starts at level n.
    std::array<const char*, 3> tankLooks{"player_m1_l1", "player_m2_l2", "player_m3_l3"};
    float treadFramesPerSecond = 8.0f;
    std::array<std::string, 2> cardFrames{"card_frame_selected", "card_frame"};
    float tankHeading = 44.0f;
    float itemsX = -440.0f; ///< the way back to the items, top left of the tank page
    // Buy and watch-video panels, over the host's whole panel.
    glm::vec2 dialog{1200.0f, 560.0f};
    platform::Color shade{0.0f, 0.0f, 0.03f, 0.8f};
    float dialogTitle = 52.0f;
    float dialogName = 44.0f;
    float dialogBody = 26.0f; ///< plain, so the longest description fits on one line
    glm::vec2 dialogButton{280.0f, 96.0f};
    float dialogButtonText = 40.0f;
    // Gift coins and the "+20".
    float coinSize = 56.0f;
    float coinSpeed = 864.0f;  ///< 8 world units a second, a world unit being 108 canvas units (10 a screen)
    float coinSpread = 108.0f; ///< the same scale for the spread of ±1
    float gainText = 44.0f;
    platform::Color gold{1.0f, 0.86f, 0.3f, 1.0f};
    platform::Color text{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color soft{0.75f, 0.8f, 0.95f, 1.0f};
};

} // namespace content
