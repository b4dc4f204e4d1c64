#pragma once

#include "platform/Color.h"

#include <glm/glm.hpp>

namespace platform {
class Object;
class Scene;
class Text;
} // namespace platform

namespace content {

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
};

/// What the battle manager needs of the screen layer.
struct BattleHud {
    platform::Object* canvas = nullptr;
    platform::Text* enemiesLeft = nullptr; ///< the manager's `Numbot`
};

/// The canvas with the lives (LiveManager), level (MapManager) and enemies-left read-outs. The
/// canvas is the screen layer that pop-ups and panels go under until the control panel exists.
BattleHud buildBattleHud(platform::Scene& scene, const BattleHudDef& def = {});

} // namespace content
