#include "content/BattleBuilder.h"

#include "battle/GameManager.h"
#include "content/BaseTemplates.h"
#include "content/BattleHud.h"
#include "content/BattleTemplates.h"
#include "content/TankTemplates.h"

#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/ScreenMusic.h"
#include "screens/ScreenShake.h"
#include "screens/StageCard.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SoundSource.h"

namespace content {

namespace {

// Half the view's height, world units: 10.8 of the map's 19.68 seen top to bottom (55 %), and on a
// 16:9 screen or wider all but a sliver of its width. It also draws the 16-pixel tiles at exactly
// 1:1 in a 1280 x 720 window and 2:1 at 2560 x 1440, so the pixel art stays crisp where most
// desktops play; on a phone a tank is still some 2.5 mm tall.
constexpr float cameraHalfHeight = 5.4f;
// Where every map keeps the base: its ring's bottom edge on the frame.
constexpr glm::vec2 basePosition{0.0f, -9.12f};

void addCamera(platform::Scene& scene) {
    platform::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    // The controls give it its follow of the player's tank.
    camera.addComponent<platform::Camera>(cameraHalfHeight);
    camera.addComponent<ScreenShake>();
}

void addMusic(platform::Scene& scene, const BattleHudDef& hud) {
    platform::Object& tune = scene.createObject("BattleMusic");
    tune.addComponent<platform::SoundSource>();
    tune.addComponent<ScreenMusic>(platform::AudioClip{hud.music});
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
    auto& manager = *scene.instantiate(battleManagerTemplate(enemiesLeft)).getComponent<GameManager>();
    // The manager has read the level, the difficulty and the counts on its creation.
    const int level = SaveStore(scene.engine().prefs()).getInt(SaveKeys::levelPicked);
    setStageCard(scene, StageCard::stageTitle(level),
                 StageCard::stageDetail(manager.modeGame, manager.totalBots));
    return manager;
}

void setStageCard(platform::Scene& scene, const std::string& title, const std::string& detail) {
    if (StageCard* card = scene.findObjectOfType<StageCard>()) {
        card->title = title;
        card->detail = detail;
    }
}

platform::Text* buildBattleStage(platform::Scene& scene, const BattleHudDef& hudDef) {
    addCamera(scene);
    addMusic(scene, hudDef);
    const BattleHud hud = buildBattleHud(scene, hudDef);
    scene.instantiate(soundBoardTemplate(false));
    scene.instantiate(playerTemplate());
    scene.instantiate(baseTemplate(), {glm::vec3(baseSpot(scene), 0.0f)});
    return hud.enemiesLeft;
}

} // namespace content
