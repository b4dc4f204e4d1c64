#pragma once

#include "content/MenuLayout.h"

namespace platform {
class Scene;
}

namespace content {

/// "Menu", the title screen: the lettering, "Play", the switches "Sound" and "Music", "Rank" and
/// "MoreGames" (and room under "Play" for "Endless"), the notice and the loading overlay, driven by
/// `MainMenu`; the keys and the controller move a focus over the buttons.
void buildMenuScene(platform::Scene& scene, const MenuDef& def = {});

} // namespace content
