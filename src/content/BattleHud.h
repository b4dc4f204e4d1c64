#pragma once

#include "platform/Color.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {
class Object;
class Scene;
class Text;
} // namespace platform
class StageCard;

namespace content {

/// What the battle screen shows of threats the camera cannot: arrows toward off-screen enemies, the
/// radar and the base alarm; and the stage card. Reference pixels of the battle canvas.
struct BattleThreatsDef {
    float arrowSize = 44.0f;
    float arrowInset = 34.0f; ///< from the screen's edges to an arrow's centre
    platform::Color arrowCalm{1.0f, 1.0f, 1.0f, 0.7f};
    platform::Color arrowMarked{1.0f, 0.22f, 0.16f, 1.0f}; ///< the tank is shooting at the base
    /// The radar, a square under the top-left read-outs; it stands for the map's 19.68 units.
    float radarSize = 208.0f;
    float radarTop = 168.0f; ///< from the top edge: under the two read-out rows
    platform::Color radarGround{0.03f, 0.05f, 0.12f, 0.7f};
    platform::Color radarEdge{0.55f, 0.61f, 0.83f, 0.9f}; ///< the panel rim's colour
    float radarRim = 3.0f;
    float mapHalfSize = 9.84f;
    /// The base alarm's banner at the top centre: the base's icon and the words.
    glm::vec2 alarmSize{640.0f, 72.0f};
    float alarmIcon = 64.0f;
    float alarmFontSize = 44.0f;
    const char* alarmText = "BASE UNDER ATTACK";
    /// The stage card above the screen's centre, clear of the tank at the bottom of the view.
    glm::vec2 cardSize{760.0f, 220.0f};
    float cardRise = 170.0f; ///< its centre above the screen's centre
    float cardTitleSize = 96.0f;
    float cardDetailSize = 44.0f;
    platform::Color cardGround{0.0f, 0.0f, 0.0f, 0.55f};
    platform::Color cardTitleColor = platform::Color::bytes(255, 214, 64);
    float cardSeconds = 2.2f; ///< shown in full, then faded out over `cardFade`
    float cardFade = 0.5f;
};

/// The battle screen's read-outs, in reference pixels of a 1920 x 1080 canvas.
struct BattleHudDef {
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float fontSize = 44.0f;             ///< reference pixels; readable on a phone held sideways
    glm::vec2 labelSize{260.0f, 64.0f}; ///< one read-out's rectangle
    float margin = 24.0f;               ///< from the screen's edges
    platform::Color color = platform::Color::white();
    /// The word before the level number, and whether the number (the level picked) is shown.
    const char* stageWord = "STAGE";
    bool stageNumber = true;
    /// The battle's tune (assets/music), following the music switch.
    std::string music = "music/battle";
    BattleThreatsDef threats;
};

/// What the battle manager needs of the screen layer.
struct BattleHud {
    platform::Object* canvas = nullptr;
    platform::Text* enemiesLeft = nullptr; ///< the manager's `Numbot`
    StageCard* stageCard = nullptr;        ///< its lines are the builder's, once the battle is set up
};

/// The canvas with the lives (LiveManager), level (MapManager) and enemies-left read-outs. The
/// canvas is the screen layer that pop-ups and panels go under until the control panel exists.
BattleHud buildBattleHud(platform::Scene& scene, const BattleHudDef& def = {});

/// The threat arrows' layer, the radar, the base alarm and the stage card, on the battle's canvas.
StageCard& buildThreatHud(platform::Scene& scene, platform::Object& canvas, const BattleThreatsDef& def);

} // namespace content
