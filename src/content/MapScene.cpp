#include "content/MapScene.h"

#include "content/BattleBuilder.h"
#include "content/ControlsBuilder.h"
#include "content/MapBuilder.h"

namespace content {

void buildMapScene(platform::Scene& scene, int level) {
    buildMap(scene, level);
    buildBattle(scene, level);
    buildControls(scene);
}

} // namespace content
