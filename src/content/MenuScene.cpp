/*
 * Builds the title screen as a tree of objects under one canvas and wires its buttons to a single
 * MainMenu component. Small helpers make one part each from the sizes in MenuDef. The menu is
 * created before them because its handle goes into the button callbacks; in return, handles of the
 * parts it has to reach (switch icons, notice, quit prompt, loading panel) are stored in its
 * fields. The notice, quit prompt and loading panel start inactive. A separate attract-mode object
 * receives the idle time and the demo's settings.
 */
#include "content/MenuScene.h"

#include "autoplay/AttractMode.h"
#include "autoplay/DemoPlayer.h"
#include "content/BattlePanels.h"
#include "content/BattlePanelsKit.h"
#include "content/GameOverRatePrompt.h"
#include "content/ScreenParts.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SoundSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiState.h"
#include "screens/MainMenu.h"
#include "screens/MenuRate.h"
#include "screens/ScreenMusic.h"
#include "screens/TextNotify.h"
#include "services/ServiceSettings.h"

#include <array>
#include <memory>

namespace content {

namespace {

constexpr float wideBorder = 8.0f;   // sprite pixels of "button_wide"
constexpr float panelBorder = 16.0f; // sprite pixels of "panel"
// Multiplied by the default logo scale of 6 this gives a 1008 x 162 box; one factor for both axes
// keeps the lettering's proportions.
constexpr glm::vec2 logoPixels{168.0f, 27.0f};

// The glyph becomes a child named "Icon". buildIconRow finds it again by that name, so the two
// must change together. `at` is measured from the canvas's bottom centre.
platform::Object& iconButton(platform::Object& canvas, const std::string& name, const std::string& sprite,
                             glm::vec2 at, const MenuDef& def, std::function<void()> onClick) {
    platform::Object& o = uiObject(canvas, name, {0.5f, 0.0f}, glm::vec2(def.iconButtonSize), at);
    slicedImage(o, "panel", panelBorder, def.panelBorderScale);
    makeButton(o, std::move(onClick));
    glyph(o, "Icon", sprite, def.iconGlyphSize);
    return o;
}

void buildDecor(platform::Object& canvas, const MenuDef& def) {
    // With the defaults the strip is 96 x 40 = 3840 wide, and its centre sits at y = 48, half a
    // tile up, so its lower edge meets the screen's bottom.
    platform::Object& wall = uiObject(canvas, "Wall", {0.5f, 0.0f},
                                      {def.tileSize * static_cast<float>(def.wallTiles), def.tileSize},
                                      {0.0f, def.tileSize / 2.0f});
    for (int i = 0; i < def.wallTiles; ++i) {
        // Tile centres are 96 apart (48, 144, ... 3792 from the strip's left end) while each tile
        // is 98 wide, which yields the 2 pixel overlap without shifting the pitch.
        platform::Object& tile =
            uiObject(wall, "Brick", {0.0f, 0.5f}, glm::vec2(def.tileSize + def.tileOverlap),
                     {def.tileSize * (static_cast<float>(i) + 0.5f), 0.0f});
        tile.addComponent<platform::UiImage>("brick").setRaycastTarget(false);
    }
    // The tanks stand on top of the wall.
    const float standY = def.tileSize + def.tankSize / 2.0f;
    for (const MenuDef::Piece& p : def.tanks) {
        // The anchor picks the screen edge and the sign of x points inwards: an enemy with x = 260
        // lies at -260 from the right edge, so it keeps its distance on any width.
        const glm::vec2 anchor(p.fromRight ? 1.0f : 0.0f, 0.0f);
        platform::Object& o =
            uiObject(canvas, p.sprite, anchor, glm::vec2(def.tankSize), {p.fromRight ? -p.x : p.x, standY});
        o.addComponent<platform::UiImage>(p.sprite).setRaycastTarget(false);
    }
}

platform::Object& buildPlay(platform::Object& canvas, MainMenu& menu, const MenuDef& def) {
    // The callback holds a handle, not a reference, and tests it on each press, so a press after
    // the menu is gone does nothing. The other builders here use the same pattern.
    const platform::Handle<MainMenu> owner = platform::handleOf(menu);
    platform::Object& play = uiObject(canvas, "Play", {0.5f, 0.0f}, def.playSize, {0.0f, def.playY});
    slicedImage(play, "button_wide", wideBorder, def.buttonBorderScale);
    makeButton(play, [owner] {
        if (owner) {
            owner->OnPlay();
        }
    });
    // The offset counts from the button's centre: -300 + 72 = -228, which leaves 36 pixels between
    // the 72 pixel icon and the button's left edge.
    glyph(play, "Icon", "icon_play", def.playIconSize, {-def.playSize.x / 2.0f + def.playIconSize, 0.0f});
    caption(play, "Text", "PLAY", def.playTextSize);
    return play;
}

void buildEndless(platform::Object& canvas, MainMenu& menu, const MenuDef& def) {
    const platform::Handle<MainMenu> owner = platform::handleOf(menu);
    platform::Object& endless =
        uiObject(canvas, "Endless", {0.5f, 0.0f}, def.endlessSize, {0.0f, def.endlessY});
    slicedImage(endless, "button_wide", wideBorder, def.buttonBorderScale);
    makeButton(endless, [owner] {
        if (owner) {
            owner->OnEndless();
        }
    });
    caption(endless, "Text", def.endlessText, def.endlessTextSize);
}

void buildIconRow(platform::Object& canvas, MainMenu& menu, const MenuDef& def) {
    const platform::Handle<MainMenu> owner = platform::handleOf(menu);
    // Turns a MainMenu method into a button callback. Both the handle and the method pointer are
    // captured by value, since the callback outlives this function.
    auto call = [owner](void (MainMenu::*fn)()) {
        return [owner, fn] {
            if (MainMenu* m = owner.get()) {
                (m->*fn)();
            }
        };
    };
    const float step = def.iconButtonSize + def.iconGap;
    // Four buttons have three gaps between their centres, so the row starts 1.5 steps left of the
    // middle: with a step of 132 + 44 = 176 the centres are -264, -88, 88 and 264.
    const float first = -1.5f * step;
    platform::Object& sound =
        iconButton(canvas, "Sound", "icon_sound_on", {first, def.iconRowY}, def, call(&MainMenu::OnSound));
    platform::Object& music = iconButton(canvas, "Music", "icon_music_on", {first + step, def.iconRowY}, def,
                                         call(&MainMenu::OnMusic));
    iconButton(canvas, "Rank", "icon_rank", {first + 2.0f * step, def.iconRowY}, def,
               call(&MainMenu::BtnRank));
    iconButton(canvas, "MoreGames", "icon_more", {first + 3.0f * step, def.iconRowY}, def,
               call(&MainMenu::BtnMoreGame));
    // The menu gets the glyph's image rather than the button's panel, as the on and off sprites
    // given to it in buildMenuScene are glyphs.
    menu.btnSound = platform::handleOf(sound.findChild("Icon")->getComponent<platform::UiImage>());
    menu.btnMusic = platform::handleOf(music.findChild("Icon")->getComponent<platform::UiImage>());
}

void buildTitle(platform::Object& canvas, const MenuDef& def) {
    platform::Object& logo =
        uiObject(canvas, "Logo", {0.5f, 0.0f}, logoPixels * def.logoScale, {0.0f, def.logoY});
    logo.addComponent<platform::UiImage>("logo").setRaycastTarget(false);
    platform::Object& sub = uiObject(canvas, "Subtitle", {0.5f, 0.0f},
                                     {def.labelWidth, def.subtitleSize * 1.5f}, {0.0f, def.subtitleY});
    caption(sub, "Text", def.subtitle, def.subtitleSize).setColor(def.subtitleColor);
}

// The title's rate prompt: Rate always opens the store page, so its stars only light up to the one
// pressed.
MenuRate& buildRate(platform::Scene& scene, platform::Object& canvas, const MenuDef& def) {
    auto& rate = scene.createObject("MenuRate").addComponent<MenuRate>();
    const platform::Handle<MenuRate> owner = platform::handleOf(rate);
    // The star callback must be passed to buildRatePrompt before the stars exist. Shared storage
    // lets the callback hold the array now and see the handles filled in below.
    auto stars = std::make_shared<std::array<platform::Handle<platform::Object>, 5>>();
    auto light = [stars, &scene, filled = def.starFilled, empty = def.starEmpty] {
        // The callback is not told which star was pressed; it takes the currently selected UI
        // object and looks for it among the stars.
        const platform::Object* pressed = scene.service<platform::UiState>().selected().get();
        std::size_t upTo = 0;
        for (std::size_t i = 0; i < stars->size(); ++i) {
            if (pressed && (*stars)[i] == pressed) {
                upTo = i + 1;
            }
        }
        // upTo is the number of stars to light. Pressing the third gives 3, so indices 0 to 2 are
        // filled and 3 and 4 emptied; 0 means the selection is no star, and the sprites stay as
        // they are.
        for (std::size_t i = 0; upTo > 0 && i < stars->size(); ++i) {
            platform::Object* star = (*stars)[i].get();
            // The icon is taken as the star's first child, so nothing may be inserted ahead of it
            // in the star object.
            platform::Object* icon = star && !star->children().empty() ? star->children().front() : nullptr;
            if (auto* image = icon ? icon->getComponent<platform::UiImage>() : nullptr) {
                image->setSprite(i < upTo ? filled : empty);
            }
        }
    };
    const RatePrompt prompt = buildRatePrompt(
        canvas, RatePromptDef{}, light,
        [owner] {
            if (owner) {
                owner->Rate();
            }
        },
        [owner] {
            if (owner) {
                owner->Later();
            }
        });
    // Stores a handle for each star the prompt made; a missing star leaves an empty handle, which
    // the callback skips.
    for (std::size_t i = 0; i < prompt.stars.size(); ++i) {
        (*stars)[i] =
            prompt.stars[i] ? prompt.stars[i]->object().handle() : platform::Handle<platform::Object>();
    }
    rate.panelRate = prompt.root->handle();
    rate.storePage = ServiceSettings::load(scene.engine()).storeLink();
    return rate;
}

platform::Object& buildQuit(platform::Object& canvas, MainMenu& menu, const MenuDef& def) {
    // Margin plus half the button gives the centre's distance from both edges: 48 + 66 = 114. It
    // is negated below because the anchor is the top right corner.
    const float inset = def.cornerMargin + def.iconButtonSize / 2.0f;
    platform::Object& o =
        uiObject(canvas, "Quit", {1.0f, 1.0f}, glm::vec2(def.iconButtonSize), {-inset, -inset});
    slicedImage(o, "panel", panelBorder, def.panelBorderScale);
    makeButton(o, [owner = platform::handleOf(menu)] {
        if (owner) {
            owner->OnQuit();
        }
    });
    glyph(o, "Icon", def.quitIcon, def.iconGlyphSize);
    return o;
}

// A window under the title's canvas, hidden, with a focus scope of its own: Escape answers "stay".
platform::Object& buildQuitPrompt(platform::Object& canvas, MainMenu& menu, const MenuDef::QuitPrompt& def) {
    const platform::Handle<MainMenu> owner = platform::handleOf(menu);
    // Like the icon row's helper, except that the kit's buttons pass the pressed object to their
    // callback; it is ignored here.
    auto call = [owner](void (MainMenu::*fn)()) {
        return [owner, fn](platform::Object&) {
            if (MainMenu* m = owner.get()) {
                (m->*fn)();
            }
        };
    };
    platform::Object& root = canvas.scene().createObject("PanelQuit", &canvas);
    kit::fillParent(root);
    root.addComponent<platform::UiImage>("", def.shade);
    auto& scope = root.addComponent<platform::FocusScope>();
    platform::Object& window = kit::window(root, def.windowSize, def.frameScale);
    kit::label(window, "Title", def.title, def.titleSize, {0.5f, 0.5f},
               {def.windowSize.x - 80.0f, def.titleSize * 1.4f}, {0.0f, def.titleY});
    // The buttons lie 190 either side of the middle; at 320 wide that leaves a gap of 60 between
    // them.
    const float half = def.buttonSpacing / 2.0f;
    kit::wideButton(window, "QuitConfirm", def.quit, "", {-half, def.buttonsY}, def.button,
                    call(&MainMenu::QuitGame));
    platform::Object& stay = kit::wideButton(window, "QuitCancel", def.cancel, "", {half, def.buttonsY},
                                             def.button, call(&MainMenu::KeepPlaying));
    // The cancelling button also holds the first focus, so confirming straight after the prompt
    // opens does not quit.
    scope.setFirstFocus(&stay);
    scope.setBackButton(&stay);
    root.setActive(false);
    return root;
}

platform::Object& buildNotice(platform::Object& canvas, const MenuDef& def) {
    platform::Object& notice = uiObject(canvas, "Notify", {0.5f, 0.0f},
                                        {def.labelWidth, def.noticeSize * 1.5f}, {0.0f, def.noticeY});
    caption(notice, "Text", def.noticeText, def.noticeSize);
    notice.addComponent<TextNotify>();
    notice.setActive(false);
    return notice;
}

} // namespace

void buildMenuScene(platform::Scene& scene, const MenuDef& def) {
    // First of all: a demo coming back gives the player's store back before anything reads it.
    const bool afterDemo = autoplay::DemoPlayer::handBack(scene);
    platform::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<platform::Camera>().setBackground(screenGround);
    platform::Object& tune = scene.createObject("TitleMusic");
    tune.addComponent<platform::SoundSource>();
    tune.addComponent<ScreenMusic>(platform::AudioClip{def.music});

    platform::Object& canvasObject = scene.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<platform::Canvas>();
    canvas.setReferenceResolution(def.referenceResolution);
    // A match of 1 scales by height alone: a 1280 x 960 window is scaled by 960 / 1080 and so
    // measures 1440 x 1080 reference pixels.
    canvas.setMatchWidthOrHeight(1.0f);
    auto& scope = canvasObject.addComponent<platform::FocusScope>();

    auto& menu = scene.createObject("MainMenu").addComponent<MainMenu>();
    menu.spriteSound = {"icon_sound_on", "icon_sound_off"};
    menu.spiteMusic = {"icon_music_on", "icon_music_off"};
    menu.moreGamesLink = ServiceSettings::load(scene.engine()).moreGamesLink;

    buildDecor(canvasObject, def);
    buildTitle(canvasObject, def);
    // The canvas's own scope starts on "Play", which the builder returns for this purpose.
    scope.setFirstFocus(&buildPlay(canvasObject, menu, def));
    buildEndless(canvasObject, menu, def);
    buildIconRow(canvasObject, menu, def);
    // Escape (B, a phone's back key) on the title asks to quit, as the corner button does.
    scope.setBackButton(&buildQuit(canvasObject, menu, def));
    menu.txtNotify = buildNotice(canvasObject, def).handle();
    // The flag is cleared when the title is rebuilt after a demo, so that return is told apart
    // from an ordinary visit.
    buildRate(scene, canvasObject, def).countsVisit = !afterDemo;
    menu.panelQuit = buildQuitPrompt(canvasObject, menu, def.quitPrompt).handle();

    platform::Object& loading = scene.instantiate(loadingPanelTemplate(), {{}, {}, &canvasObject});
    // Over everything, and a focus scope of its own that holds no button: nothing is pressed twice.
    loading.addComponent<platform::FocusScope>();
    // Hidden only after its scope has been added; the menu keeps the handle to reach it later.
    loading.setActive(false);
    menu.panelLoading = loading.handle();

    auto& attract = scene.createObject("AttractMode").addComponent<autoplay::AttractMode>();
    attract.idleSeconds = def.attractAfter;
    attract.demo = def.demo;
}

} // namespace content
