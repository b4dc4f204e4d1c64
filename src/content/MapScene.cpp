#include "content/MapScene.h"

#include "content/BattleBuilder.h"
#include "content/BattlePanels.h"
#include "content/ControlsBuilder.h"
#include "content/MapBuilder.h"

#include "battle/GameManager.h"
#include "platform/Object.h"

namespace content {

void buildMapScene(platform::Scene& scene, int level) {
    buildMap(scene, level);
    GameManager& manager = buildBattle(scene, level);
    manager.popupParent = buildControls(scene).handle();
    manager.panelContinue = continuePanelTemplate();
}

} // namespace content
