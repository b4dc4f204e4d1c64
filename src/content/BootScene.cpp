/*
 * Fills the start-up scene and chooses what follows it. buildBootScene creates the level handler
 * and the services, stores a requested level and difficulty in the preferences, draws the splash
 * and adds a BootFlow object last. That component carries the name worked out by firstSceneFor and
 * asks the engine for that scene on its first tick, so the switch waits until the objects have
 * been made.
 */
#include "content/BootScene.h"

#include "battle/LevelHandler.h"
#include "content/ServicesBuilder.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <array>

namespace content {

namespace {

// The splash: a row of the game's pieces under the title, on the battle's dark ground.
constexpr std::array<const char*, 5> splashSprites = {"brick", "player_m1_l1_0", "base", "bot1_0", "rock"};
constexpr float splashSpacing = 0.8f; // world units between the pieces
constexpr float splashCameraHalfHeight = 2.0f;

void buildSplash(platform::Scene& scene) {
    platform::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<platform::Camera>(splashCameraHalfHeight);
    // Centres the row on x = 0: five pieces have four gaps, so it starts at -0.8 * 4 / 2 = -1.6
    // and ends at 1.6.
    const float start = -splashSpacing * static_cast<float>(splashSprites.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < splashSprites.size(); ++i) {
        platform::Object& o = scene.createObject(splashSprites[i]);
        o.transform().setLocalPosition({start + splashSpacing * static_cast<float>(i), -0.4f, 0.0f});
        o.transform().setLocalScale({1.5f, 1.5f, 1.0f});
        o.addComponent<platform::SpriteRenderer>(splashSprites[i]);
    }
    platform::Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    platform::Object& title = scene.createObject("Title", &canvas);
    auto& rect = title.addComponent<platform::RectTransform>();
    rect.setAnchor({0.5f, 0.75f});
    rect.setSizeDelta({1400.0f, 200.0f});
    auto& text = title.addComponent<platform::Text>("BRICKFORT");
    text.setFontSize(140.0f);
    text.setBold(true);
    text.setOutline(4.0f, platform::Color::black());
}

/// Moves on to the first scene once the persistent instances have had their first tick.
class BootFlow final : public platform::Component {
public:
    explicit BootFlow(std::string next) : next_(std::move(next)) {}

protected:
    void onFirstTick() override {
        // An empty name keeps the splash on screen; firstSceneFor does not return one.
        if (!next_.empty()) {
            engine().loadScene(next_);
        }
    }

private:
    std::string next_;
};

void writeLevelStart(platform::Engine& engine, const GameStart& start) {
    // One sync for both keys.
    platform::Prefs::Batch batch(engine.prefs());
    SaveStore store(engine.prefs());
    // A difficulty other than "easy" or "hard", an empty one included, is stored as 2.
    const int mode = start.difficulty == "easy" ? 1 : start.difficulty == "hard" ? 3 : 2;
    // The level is read unchecked, so call this only when start.level is set.
    store.setInt(SaveKeys::levelPicked, *start.level);
    store.setInt(SaveKeys::modeGame, mode);
}

} // namespace

std::string firstSceneFor(const GameStart& start) {
    // A level outranks a named scene: level 7 gives "Map 7" whatever firstScene holds.
    if (start.level) {
        return "Map " + std::to_string(*start.level);
    }
    if (!start.firstScene.empty()) {
        return start.firstScene;
    }
    return "Menu";
}

void buildBootScene(platform::Scene& scene, const GameStart& start) {
    platform::Engine& engine = scene.engine();
    scene.createObject("LevelHandler").addComponent<LevelHandler>();
    buildServices(scene);
    // Without a level the stored choice stays as it was.
    if (start.level) {
        writeLevelStart(engine, start);
    }
    buildSplash(scene);
    scene.createObject("BootFlow").addComponent<BootFlow>(firstSceneFor(start));
}

} // namespace content
