#pragma once

#include "content/LevelPickLayout.h"

namespace platform {
class Scene;
}

namespace content {

/// "LevelPick": the pages of numbered level buttons ("1" .. "95") with "Prev", "Next" and the page
/// icons, "Home", the difficulty buttons "Easy", "Normal" and "Hard", the upgrade panel with the
/// shop's place ("Shop"), the tank display's slot, "Start" and "Close", the notice and the loading
/// overlay, driven by `LevelPickManager` and the page view.
void buildLevelPickScene(platform::Scene& scene, const LevelPickDef& def = {});

} // namespace content
