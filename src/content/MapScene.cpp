/*
 * Assembles a level's scene by running the map, battle, controls and tutorial builders in turn,
 * links their results and adds an object for the music. The battle's manager comes back by
 * reference so that the later steps can complete it.
 */
#include "content/MapScene.h"

#include "content/BattleBuilder.h"
#include "content/BattlePanels.h"
#include "content/ControlsBuilder.h"
#include "content/MapBuilder.h"
#include "content/TutorialBuilder.h"

#include "battle/GameManager.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SoundSource.h"
#include "screens/ScreenMusic.h"

namespace content {

namespace {

// The battle's tune; the pause panel's music switch turns it off and on.
constexpr const char* battleMusic = "music/battle";

} // namespace

void buildMapScene(platform::Scene& scene, int level) {
    buildMap(scene, level);
    GameManager& manager = buildBattle(scene, level);
    platform::Object& controls = buildControls(scene);
    // The manager's popup parent is the controls object, so this link has to wait until both
    // builders have returned.
    manager.popupParent = controls.handle();
    manager.panelContinue = continuePanelTemplate();
    buildTutorial(scene, controls, level);
    platform::Object& tune = scene.createObject("BattleMusic");
    tune.addComponent<platform::SoundSource>();
    tune.addComponent<ScreenMusic>(platform::AudioClip{battleMusic});
}

} // namespace content
