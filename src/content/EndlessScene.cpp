/*
 * Assembles the endless battle: the map, the stage with its read-out, the stage card, the manager
 * and the controls, in that order. One EndlessDef supplies the map file, the enemy counts and the
 * waits. The manager receives the read-out's label through its template, while its pop-up parent
 * is set afterwards, because the control panel does not exist until then.
 */
#include "content/EndlessScene.h"

#include "content/BattleBuilder.h"
#include "content/BattlePanels.h"
#include "content/BattleTemplates.h"
#include "content/ControlsBuilder.h"
#include "content/EffectTemplates.h"
#include "content/MapBuilder.h"
#include "content/TankTemplates.h"
#include "endless/GameManagerEndLess.h"
#include "screens/StageCard.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

#include <numeric>
#include <string>

namespace content {

platform::Template endlessManagerTemplate(const EndlessDef& def, platform::Text* enemiesLeft) {
    // The template may run later than this call, so it keeps a handle to the label instead of the
    // raw pointer.
    const platform::Handle<platform::Text> label = platform::handleOf(enemiesLeft);
    return [def, label](platform::Object& o) {
        o.setName("GameManagerEndLess");
        auto& m = o.addComponent<GameManagerEndLess>();
        // Types 1 to 4 in the same order as def.counts, so counts[0] belongs to botTemplate(1).
        m._listBot = {botTemplate(1), botTemplate(2), botTemplate(3), botTemplate(4)};
        m.numOfBot_1 = def.counts[0];
        m.numOfBot_2 = def.counts[1];
        m.numOfBot_3 = def.counts[2];
        m.numOfBot_4 = def.counts[3];
        m.min = def.minWait;
        m.max = def.maxWait;
        m.numberBotAll = def.numberBotAll;
        m.itiem = itemTemplate();
        m.point = scorePopupTemplate();
        m.gameOverLable = gameOverLabelTemplate();
        m.Numbot = label;
    };
}

void buildEndlessScene(platform::Scene& scene, const EndlessDef& def) {
    buildMapFromFile(scene, def.mapFile);
    BattleHudDef hud;
    hud.stageWord = "ENDLESS";
    hud.stageNumber = false;
    platform::Text* enemiesLeft = buildBattleStage(scene, hud);
    // The manager counts down from the first kill; the read-out starts from the scene's total.
    const int total = std::accumulate(def.counts.begin(), def.counts.end(), 0);
    if (enemiesLeft != nullptr) {
        enemiesLeft->setText(std::to_string(total));
    }
    setStageCard(scene, "ENDLESS BATTLE", StageCard::stageDetail(0, total));
    auto& manager =
        *scene.instantiate(endlessManagerTemplate(def, enemiesLeft)).getComponent<GameManagerEndLess>();
    // buildControls needs the finished battle and its canvas, so it runs here and hands over its
    // panel.
    manager.popupParent = buildControls(scene).handle();
    manager.panelContinue = continuePanelTemplate();
}

} // namespace content
