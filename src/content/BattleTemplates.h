#pragma once

#include "platform/Color.h"
#include "platform/Scene.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace platform {
class Text;
}

namespace content {

/// The battle's power-up item.
struct ItemDef {
    /// Half sizes of the placement rectangle, world units. The playable inside reaches 9.6 from the
    /// centre; a tank (two tiles) covers a spot up to 9.36 out, so 9.2 keeps every spot reachable
    /// once the walls over it are shot away.
    float range_x = 9.2f;
    float range_y = 9.2f;
    /// Trigger box, world units: about a tank's size, so brushing past it takes it.
    glm::vec2 size{0.4f, 0.4f};
    /// Drawn at two tiles so it stands out on the map (the sprites are one tile).
    float scale = 2.0f;
    /// Sprite per kind the player sees ("itiemCode" 1..7); the code table's order.
    std::array<std::string, 7> sprites = {"item_star",    "item_helmet", "item_tank", "item_spade",
                                          "item_grenade", "item_timer",  "item_coin"};
};
platform::Template itemTemplate(const ItemDef& def = {});

/// The "GAME OVER" label shown on a lost battle.
struct GameOverLabelDef {
    std::string text = "GAME OVER";
    float fontSize = 120.0f;
    platform::Color color = platform::Color::bytes(228, 52, 36);
    glm::vec2 size{900.0f, 160.0f};
};
platform::Template gameOverLabelTemplate(const GameOverLabelDef& def = {});

/// The scene's sound board: a sound source and every effect clip by name (assets/sfx). Every board
/// plays the last battle's outcome jingle on its first tick; only the result screen's board should
/// have the jingles, or a battle would open with the previous battle's jingle over its start sound.
platform::Template soundBoardTemplate(bool withJingles);

/// The campaign battle manager with its enemy templates (types 1..4), item, pop-ups (the effects'
/// score and coin pop-ups) and game-over label.
/// `enemiesLeft` becomes its `Numbot`. Make it after the map, player, base and sound board.
platform::Template battleManagerTemplate(platform::Text* enemiesLeft);

} // namespace content
