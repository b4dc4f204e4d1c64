#pragma once

#include "platform/Scene.h"

#include <array>

namespace platform {
class Text;
}

namespace content {

/// The endless battle's scene values.
struct EndlessDef {
    /// Enemies of types 1..4 (plain, fast, rapid-firing, armoured). Each arrival picks one of the types
    /// that still have tanks with equal chance, so the plain ones run out first and the armoured ones
    /// fill the last stretch: the battle grows harder the longer it lasts. 150 tanks in all.
    std::array<int, 4> counts{20, 30, 40, 60};
    /// The random wait before each arrival, seconds: about two tanks in five seconds.
    float minWait = 1.0f;
    float maxWait = 3.0f;
    /// Enemies on the map at once where "level picked" leaves the scene's value (above 85).
    int numberBotAll = 20;
    /// assets/maps
    const char* mapFile = "map_endless.tmj";
};

/// The endless manager with its scene values, enemy templates, item and pop-ups; `enemiesLeft`
/// becomes its `Numbot`. Make it after the map, the player, the base and the sound board.
platform::Template endlessManagerTemplate(const EndlessDef& def, platform::Text* enemiesLeft);

/// "Endless": its own map, the battle's stage, the endless manager and the controls.
void buildEndlessScene(platform::Scene& scene, const EndlessDef& def = {});

} // namespace content
