#pragma once

#include "content/GameOverLayout.h"

namespace platform {
class Scene;
}

namespace content {

/// The "GameOver" scene: the result screen's canvas with its read-outs, the tally rows with the enemy
/// pictures, the buttons "PlayButton", "HomeButton" and "RankButton", the rate prompt and the loading
/// panel, driven by `GameOverManager`; and the sound board that plays the outcome's jingle.
void buildGameOverScene(platform::Scene& scene, const GameOverDef& def = {}, const RatePromptDef& rate = {});

} // namespace content
