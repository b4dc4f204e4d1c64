#include "content/BattleBuilder.h"

#include "battle/GameManager.h"
#include "content/BaseTemplates.h"
#include "content/BattleHud.h"
#include "content/BattleTemplates.h"
#include "content/TankTemplates.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace content {

namespace {

// Half the view's height: about a third of the map at once, so the player sees what comes at it.
constexpr float cameraHalfHeight = 4.2f;
// Where every map keeps the base: its ring's bottom edge on the frame.
constexpr glm::vec2 basePosition{0.0f, -9.12f};

void addCamera(platform::Scene& scene) {
    platform::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    // The controls give it its follow of the player's tank.
    camera.addComponent<platform::Camera>(cameraHalfHeight);
}

glm::vec2 baseSpot(const platform::Scene& scene) {
    // A map that names its base point wins over the usual place.
    if (const platform::Object* marker = scene.find("base")) {
        return marker->transform().position2();
    }
    return basePosition;
}

} // namespace

GameManager& buildBattle(platform::Scene& scene, int /*level: the battle reads "level picked" itself*/) {
    platform::Text* enemiesLeft = buildBattleStage(scene);
    return *scene.instantiate(battleManagerTemplate(enemiesLeft)).getComponent<GameManager>();
}

platform::Text* buildBattleStage(platform::Scene& scene, const BattleHudDef& hudDef) {
    addCamera(scene);
    const BattleHud hud = buildBattleHud(scene, hudDef);
    scene.instantiate(soundBoardTemplate(false));
    scene.instantiate(playerTemplate());
    scene.instantiate(baseTemplate(), {glm::vec3(baseSpot(scene), 0.0f)});
    return hud.enemiesLeft;
}

} // namespace content
