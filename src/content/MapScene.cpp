#include "content/MapScene.h"

#include "content/BattleBuilder.h"
#include "content/BattlePanels.h"
#include "content/ControlsBuilder.h"
#include "content/MapBuilder.h"
#include "content/TutorialBuilder.h"

#include "battle/GameManager.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace content {

void buildMapScene(platform::Scene& scene, int level) {
    buildMap(scene, level);
    GameManager& manager = buildBattle(scene, level);
    platform::Object& controls = buildControls(scene);
    manager.popupParent = controls.handle();
    manager.panelContinue = continuePanelTemplate();
    buildTutorial(scene, controls, level);
}

} // namespace content
