/*
 * Assembles the result screen and wires it to one `GameOverManager`. The entry function creates
 * the camera, sounds, canvas and manager, then helpers add the header, tally, buttons, rate prompt
 * and loading panel to the canvas, each storing handles to what it made in the manager's fields.
 * Read-outs start blank, and clicks travel back through handlers that hold a handle to the
 * manager. The helpers run in drawing order, so the rate prompt covers the screen and the loading
 * panel covers both.
 */
#include "content/GameOverScene.h"

#include "content/BattlePanels.h"
#include "content/BattleTemplates.h"
#include "content/GameOverRatePrompt.h"
#include "screens/GameOverManager.h"
#include "screens/ScreenMusic.h"
#include "services/ReportScore.h"
#include "services/ServiceSettings.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SoundSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <array>

namespace content {

namespace {

constexpr glm::vec2 centre{0.5f, 0.5f};
// Shared by `line`, `rightAt` and `leftAt`: the offsets are right only while the box is exactly
// this wide.
constexpr float labelWidth = 300.0f;

// Makes a one-line text in a box of fixed width whose centre is at `at`. The text touches the
// intended edge only when `align` matches the helper that computed `at`: MiddleRight with
// `rightAt`, MiddleLeft with `leftAt`.
platform::Handle<platform::Text> line(platform::Object& canvas, const std::string& name,
                                      const std::string& text, float size, glm::vec2 at,
                                      platform::TextAnchor align) {
    platform::Text& t = kit::label(canvas, name, text, size, centre, {labelWidth, size * 1.4f}, at);
    t.setAlignment(align);
    return platform::handleOf(t);
}

// A label whose right edge (or left edge) sits at `x`.
glm::vec2 rightAt(float x, float y) {
    // For the points column x is -140, so the box is centred at -290 and spans -440 to -140.
    return {x - labelWidth / 2.0f, y};
}
glm::vec2 leftAt(float x, float y) {
    // For "PTS" x is -120, so the box is centred at 30 and spans -120 to 180. It overlaps the
    // count's box (-130 to 170); the opposite alignments keep the two texts apart.
    return {x + labelWidth / 2.0f, y};
}

// Captions end 20 pixels left of the middle and values start 20 pixels right of it, so each pair
// stays split around the centre whatever the length of the value. Only the values and the heading
// are handed to the manager; the captions never change here.
void buildHeader(platform::Object& canvas, GameOverManager& manager, const GameOverDef& def) {
    platform::Text& heading = kit::label(canvas, "MissionStatus", def.heading, def.headingSize, centre,
                                         {1600.0f, def.headingSize * 1.4f}, {0.0f, def.headingY});
    heading.setColor(def.headingColor);
    manager.missionStatus = platform::handleOf(heading);
    const auto right = platform::TextAnchor::MiddleRight;
    const auto left = platform::TextAnchor::MiddleLeft;
    line(canvas, "StageCaption", "STAGE", def.lineSize, rightAt(-20.0f, def.stageY), right);
    manager.stage = line(canvas, "Stage", "", def.lineSize, leftAt(20.0f, def.stageY), left);
    line(canvas, "ScoreCaption", "SCORE", def.lineSize, rightAt(-20.0f, def.scoreY), right);
    manager.score = line(canvas, "Score", "", def.lineSize, leftAt(20.0f, def.scoreY), left);
}

void buildTally(platform::Object& canvas, GameOverManager& manager, const GameOverDef& def) {
    // The manager has a separate field for each row, so these tables of pointers let one loop fill
    // them. Both must list the rows in the same order as `def.pictures`, or a count would stand
    // beside another enemy's picture.
    const std::array<platform::Handle<platform::Text>*, 4> tanks = {
        &manager.numOfTank_1, &manager.numOfTank_2, &manager.numOfTank_3, &manager.numOfTank_4};
    const std::array<platform::Handle<platform::Text>*, 4> points = {&manager.point_1, &manager.point_2,
                                                                     &manager.point_3, &manager.point_4};
    const auto right = platform::TextAnchor::MiddleRight;
    const auto left = platform::TextAnchor::MiddleLeft;
    for (std::size_t i = 0; i < tanks.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // Rows go down from the first: 160, 64, -32 and -128 with the default spacing of 96. The
        // rule at -225 then lies below the last picture, whose lower edge is at -176.
        const float y = def.firstRowY - static_cast<float>(i) * def.rowSpacing;
        *points[i] = line(canvas, "Points" + n, "", def.rowTextSize, rightAt(def.pointsX, y), right);
        line(canvas, "Pts" + n, "PTS", def.rowTextSize * 0.8f, leftAt(def.ptsX, y), left);
        *tanks[i] = line(canvas, "Tanks" + n, "", def.rowTextSize, rightAt(def.countX, y), right);
        kit::label(canvas, "Times" + n, "x", def.rowTextSize * 0.8f, centre, {60.0f, def.rowTextSize * 1.4f},
                   {def.arrowX, y});
        platform::Object& picture =
            kit::box(canvas, "Enemy" + n, centre, glm::vec2(def.pictureSize), {def.pictureX, y});
        auto& image = picture.addComponent<platform::UiImage>(def.pictures[i]);
        image.setPreserveAspect(true);
        // The picture is decoration and must not take pointer hits.
        image.setRaycastTarget(false);
    }
    platform::Object& rule = kit::box(canvas, "Rule", centre, def.ruleSize, {0.0f, def.ruleY});
    rule.addComponent<platform::UiImage>("", platform::Color::white()).setRaycastTarget(false);
    line(canvas, "TotalCaption", "TOTAL", def.lineSize, rightAt(def.totalCaptionX, def.totalY), right);
    // Uses the right edge of the count column, so the total lines up under the tank counts it
    // belongs to.
    manager.Total = line(canvas, "Total", "", def.lineSize, rightAt(def.countX, def.totalY), right);
}

// The object must already carry a Button, as those from `kit::wideButton` are used here; the
// handle is what the manager's fields hold.
platform::Handle<platform::Button> buttonOf(platform::Object& o) {
    return platform::handleOf(o.getComponent<platform::Button>());
}

void buildButtons(platform::Object& canvas, GameOverManager& manager, const GameOverDef& def,
                  platform::FocusScope& scope) {
    // Handlers keep a handle instead of a reference, so a click that comes after the manager is
    // gone finds null and does nothing.
    const platform::Handle<GameOverManager> owner = platform::handleOf(manager);
    // Turns a manager method into a button handler; the pressed button is passed in but not
    // needed.
    auto call = [owner](void (GameOverManager::*action)()) {
        return [owner, action](platform::Object&) {
            if (GameOverManager* m = owner.get()) {
                (m->*action)();
            }
        };
    };
    // The three buttons stand at -400, 0 and 400; at 340 wide they leave gaps of 60 pixels.
    const float s = def.buttonSpacing;
    platform::Object& home = kit::wideButton(canvas, "HomeButton", "LEVELS", "icon_home", {-s, def.buttonsY},
                                             def.button, call(&GameOverManager::OnHome));
    platform::Object& play =
        kit::wideButton(canvas, "PlayButton", "PLAY", def.playAfterWin, {0.0f, def.buttonsY}, def.button,
                        call(&GameOverManager::OnPlay));
    platform::Object& rank = kit::wideButton(canvas, "RankButton", "RANK", "star_filled", {s, def.buttonsY},
                                             def.button, call(&GameOverManager::BtnRank));
    manager.homeButton = buttonOf(home);
    manager.playButton = buttonOf(play);
    manager.rankButton = buttonOf(rank);
    // The play button is built with the victory picture; both names go to the manager, victory
    // first, so it can exchange them by outcome.
    manager.img0 = def.playAfterWin;
    manager.img1 = def.playAfterLoss;
    scope.setFirstFocus(&play);
    scope.setBackButton(&home);
}

// Builds the prompt on the result canvas and gives the manager its root, its stars and the store
// link. `def` describes the prompt itself, while `screen` supplies the two star pictures.
void buildRate(platform::Object& canvas, GameOverManager& manager, const RatePromptDef& def,
               const GameOverDef& screen) {
    const platform::Handle<GameOverManager> owner = platform::handleOf(manager);
    // No button parameter here, unlike in `buildButtons`: `buildRatePrompt` takes plain callbacks
    // and wraps them itself.
    auto call = [owner](void (GameOverManager::*action)()) {
        return [owner, action] {
            if (GameOverManager* m = owner.get()) {
                (m->*action)();
            }
        };
    };
    const RatePrompt prompt = buildRatePrompt(canvas, def, call(&GameOverManager::star),
                                              call(&GameOverManager::Rate), call(&GameOverManager::Later));
    manager.panelRate = prompt.root->handle();
    // Keeps the prompt's order, so `btnStar[0]` is "Star1" and `btnStar[4]` is "Star5".
    for (std::size_t i = 0; i < prompt.stars.size(); ++i) {
        manager.btnStar[i] = platform::handleOf(prompt.stars[i]);
    }
    // Empty at index 0, filled at index 1. The prompt first draws its stars with
    // `RatePromptDef::starEmpty`, so a new empty picture has to be set in both definitions.
    manager.spireStar = {screen.starEmpty, screen.starFilled};
    manager.storePage = ServiceSettings::load(canvas.scene().engine()).storeLink();
}

void buildLoading(platform::Scene& scene, platform::Object& canvas, GameOverManager& manager) {
    platform::Object& loading = scene.instantiate(loadingPanelTemplate(), {{}, {}, &canvas});
    // Over everything, with a focus scope that holds no button: nothing is pressed twice.
    loading.addComponent<platform::FocusScope>();
    // A template without a "Text" child is accepted; `manager.loading` then keeps its initial
    // value.
    if (platform::Object* text = loading.findChild("Text")) {
        manager.loading = platform::handleOf(text->getComponent<platform::Text>());
    }
    loading.setActive(false);
    manager.panelLoading = loading.handle();
}

} // namespace

void buildGameOverScene(platform::Scene& scene, const GameOverDef& def, const RatePromptDef& rate) {
    platform::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<platform::Camera>().setBackground(def.ground);
    // The board that carries the outcome's jingle: it plays it on its first tick.
    scene.instantiate(soundBoardTemplate(true));
    platform::Object& tune = scene.createObject("ResultMusic");
    tune.addComponent<platform::SoundSource>();
    tune.addComponent<ScreenMusic>(platform::AudioClip{def.music});

    platform::Object& canvasObject = scene.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<platform::Canvas>();
    canvas.setReferenceResolution(def.referenceResolution);
    // A match of 1 scales by height alone, which is what makes the heights in `GameOverDef` hold
    // on every aspect ratio.
    canvas.setMatchWidthOrHeight(1.0f);
    auto& scope = canvasObject.addComponent<platform::FocusScope>();

    // Created before the canvas is filled, since every helper below writes into its fields.
    auto& manager = scene.createObject("GameOverManager").addComponent<GameOverManager>();
    // Keeps the level scores the manager stores and reports when it starts.
    scene.createObject("ReportScore").addComponent<ReportScore>();
    buildHeader(canvasObject, manager, def);
    buildTally(canvasObject, manager, def);
    buildButtons(canvasObject, manager, def, scope);
    buildRate(canvasObject, manager, rate, def);
    buildLoading(scene, canvasObject, manager);
}

} // namespace content
