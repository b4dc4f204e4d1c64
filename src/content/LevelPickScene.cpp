/*
 * Builds the level pick: pages of level buttons in a scroll view, a row of difficulties, an
 * upgrade panel with the shop, a notice and a loading panel. The helpers create objects under one
 * canvas and store their handles in `LevelPickManager`, whose methods the buttons call; `PageView`
 * gets the paging buttons and dots instead. Later children are drawn over earlier ones, so the
 * order of the helper calls is also the order of the layers. The shop comes late because it needs
 * handles that the upgrade panel and the notice store first.
 */
#include "content/LevelPickScene.h"

#include "content/BattlePanels.h"
#include "content/ScreenParts.h"
#include "content/ShopBuilder.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SoundSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/LevelPickManager.h"
#include "screens/PageView.h"
#include "screens/ScreenMusic.h"
#include "screens/TextNotify.h"

#include <array>
#include <functional>

namespace content {

namespace {

constexpr float levelBorder = 8.0f;  // sprite pixels of "level_button" and "button_wide"
constexpr float panelBorder = 16.0f; // sprite pixels of "panel"
// Level buttons are all built with the locked look; the manager receives both names to change it.
constexpr const char* unlockedLook = "level_button";
constexpr const char* lockedLook = "level_button_locked";
constexpr const char* modeOff = "button_wide_dim";
constexpr const char* modeOn = "button_wide";

using Call = std::function<void()>;

/// A handler that calls `fn` on the level pick while it exists.
Call on(LevelPickManager& manager, void (LevelPickManager::*fn)()) {
    // The handle is resolved at each click, so a handler left over after the manager is destroyed
    // does nothing.
    return [owner = platform::handleOf(manager), fn] {
        if (LevelPickManager* m = owner.get()) {
            (m->*fn)();
        }
    };
}

// A square icon button on a panel background, used for "Home", "Prev" and "Next". `at` is the
// offset of its centre from `anchor`.
platform::Object& squareButton(platform::Object& parent, const std::string& name, const std::string& sprite,
                               glm::vec2 anchor, glm::vec2 at, const LevelPickDef& def, Call onClick) {
    platform::Object& o = uiObject(parent, name, anchor, glm::vec2(def.iconButtonSize), at);
    slicedImage(o, "panel", panelBorder, def.panelBorderScale);
    makeButton(o, std::move(onClick));
    glyph(o, "Icon", sprite, def.iconGlyphSize);
    return o;
}

// A text button whose background is chosen by `look`, so the same shape serves as the bright and
// the dim variant.
platform::Object& wideButton(platform::Object& parent, const std::string& name, const std::string& text,
                             const std::string& look, glm::vec2 anchor, glm::vec2 size, glm::vec2 at,
                             float textSize, const LevelPickDef& def, Call onClick) {
    platform::Object& o = uiObject(parent, name, anchor, size, at);
    slicedImage(o, look, levelBorder, def.wideBorderScale);
    makeButton(o, std::move(onClick));
    caption(o, "Text", text, textSize);
    return o;
}

// Children in the order the level pick reads them: number, lock, mark, stars.
platform::Object& levelButton(platform::Object& page, int level, glm::vec2 at, LevelPickManager& manager,
                              const LevelPickDef& def) {
    platform::Object& o =
        uiObject(page, std::to_string(level), {0.5f, 0.5f}, glm::vec2(def.levelButtonSize), at);
    // Starts locked and with an empty number; only the position and the object's name tell the
    // levels apart at this point.
    slicedImage(o, lockedLook, levelBorder, def.levelBorderScale);
    // Every level button shares this handler, which is given no level number. The object's name is
    // that number in plain decimal, so it should stay free of any prefix.
    makeButton(o, on(manager, &LevelPickManager::OnlevelPicked));
    platform::Object& number = uiObject(o, "Number", {0.5f, 0.5f},
                                        {def.levelButtonSize, def.numberSize * 1.4f}, {0.0f, def.numberY});
    caption(number, "Text", "", def.numberSize);
    // The lock (y -44) and the stars (y -48) take nearly the same place, so showing both at once
    // would draw one over the other.
    glyph(o, "Lock", "icon_lock", def.lockSize, {0.0f, def.lockY});
    // With the defaults 84 - 16 = 68, so the 48-pixel mark reaches to 92 and sticks out 8 pixels
    // past the button's corner.
    const float corner = def.levelButtonSize / 2.0f - def.markSize / 3.0f;
    glyph(o, "Mark", "icon_lives", def.markSize, {corner, corner});
    platform::Object& stars =
        uiObject(o, "Stars", {0.5f, 0.5f}, {3.0f * def.starSpacing, def.starSize}, {0.0f, def.starsY});
    // Stars stand at -44, 0 and 44. All three have the same name, so only their order, left to
    // right, identifies them.
    for (int i = 0; i < 3; ++i) {
        glyph(stars, "Star", "star_empty", def.starSize,
              {(static_cast<float>(i) - 1.0f) * def.starSpacing, 0.0f});
    }
    return o;
}

// Fills the scroll view with pages of buttons, then adds the paging buttons and the dots, which
// sit on the canvas outside the view so that they do not scroll with it.
void buildPages(platform::Object& canvas, LevelPickManager& manager, const LevelPickDef& def) {
    platform::Object& viewObject = uiObject(canvas, "Levels", {0.5f, 0.5f}, def.viewSize, {0.0f, def.viewY});
    auto& view = viewObject.addComponent<platform::ScrollView>();
    platform::Object& content = uiObject(viewObject, "Content", {0.0f, 0.5f}, def.viewSize);
    view.setContent(&content);
    auto& pages = viewObject.addComponent<PageView>();

    const int perPage = def.columns * def.rows;
    // Rounds up so that a partly filled page counts: 95 levels at 15 a page give (95 + 14) / 15 =
    // 7 pages, the last with 5 levels.
    const int pageCount = (def.levelCount + perPage - 1) / perPage;
    // The centre of the top left button, chosen so that the grid is centred on the page: (-420,
    // 196) for 5 columns and 3 rows.
    const glm::vec2 origin(-0.5f * static_cast<float>(def.columns - 1) * def.levelSpacing.x,
                           0.5f * static_cast<float>(def.rows - 1) * def.levelSpacing.y);
    for (int p = 0; p < pageCount; ++p) {
        platform::Object& page =
            uiObject(content, "Page " + std::to_string(p + 1), {0.0f, 0.5f}, def.viewSize);
        // The second test ends the last page at the final level instead of filling all its places.
        for (int i = 0; i < perPage && p * perPage + i < def.levelCount; ++i) {
            // Goes left to right, then down. On the first page i = 7 is column 2, row 1, which
            // puts level 8 at (0, 0).
            const glm::vec2 at =
                origin + glm::vec2(static_cast<float>(i % def.columns) * def.levelSpacing.x,
                                   -static_cast<float>(i / def.columns) * def.levelSpacing.y);
            // Appended in ascending order across the pages, so level n is at index n - 1.
            manager.level.push_back(levelButton(page, p * perPage + i + 1, at, manager, def).handle());
        }
    }

    // The paging handlers hold this handle and test it on each click, as `on` does for the
    // manager.
    const platform::Handle<PageView> pager = platform::handleOf(pages);
    // At 610 from the centre and 132 wide, the button's inner edge is at 544, just outside the
    // view's edge at 530.
    pages.prevButton =
        squareButton(canvas, "Prev", "icon_prev", {0.5f, 0.5f}, {-def.pageButtonX, def.viewY}, def, [pager] {
            if (pager) {
                pager->previousPage();
            }
        }).handle();
    pages.nextButton =
        squareButton(canvas, "Next", "icon_next", {0.5f, 0.5f}, {def.pageButtonX, def.viewY}, def, [pager] {
            if (pager) {
                pager->nextPage();
            }
        }).handle();
    platform::Object& dots =
        uiObject(canvas, "PageIcons", {0.5f, 0.5f},
                 {def.dotSpacing * static_cast<float>(pageCount), def.dotSize}, {0.0f, def.dotsY});
    for (int p = 0; p < pageCount; ++p) {
        // Centres the row for any page count: seven dots run from -144 to 144 in steps of 48.
        const float x = (static_cast<float>(p) - 0.5f * static_cast<float>(pageCount - 1)) * def.dotSpacing;
        // One dot for each page, in page order, all drawn unselected at first.
        glyph(dots, "Icon " + std::to_string(p + 1), "page_dot_off", def.dotSize, {x, 0.0f});
    }
    pages.pageSelectionIcons = dots.handle();
    pages.selectedPage = "page_dot_on";
    pages.unselectedPage = "page_dot_off";
}

void buildModes(platform::Object& canvas, LevelPickManager& manager, const LevelPickDef& def) {
    // One row of the table: the button's name and text, the method it calls, and the manager's
    // field that is to hold its image.
    struct Mode {
        const char* name;
        const char* text;
        void (LevelPickManager::*fn)();
        platform::Handle<platform::UiImage> LevelPickManager::*image;
    };
    const std::array<Mode, 3> modes = {
        {{"Easy", "EASY", &LevelPickManager::Easy, &LevelPickManager::easy},
         {"Normal", "NORMAL", &LevelPickManager::Normal, &LevelPickManager::normal},
         {"Hard", "HARD", &LevelPickManager::Hard, &LevelPickManager::hard}}};
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const Mode& m = modes[i];
        // Normal is the difficulty every visit starts on, so it is the one drawn chosen.
        const char* look = m.fn == &LevelPickManager::Normal ? modeOn : modeOff;
        platform::Object& o = wideButton(canvas, m.name, m.text, look, {0.5f, 0.0f}, def.modeSize,
                                         {(static_cast<float>(i) - 1.0f) * def.modeSpacing, def.modeY},
                                         def.modeTextSize, def, on(manager, m.fn));
        // The member pointer picks the field, so "Easy" fills `manager.easy` and so on; the
        // manager needs these images to change their look.
        manager.*m.image = platform::handleOf(o.getComponent<platform::UiImage>());
    }
    // Off at index 0, on at index 1.
    manager.mode = {modeOff, modeOn};
}

/// The upgrade panel without its shop, still shown; returns the shop's slot, which `buildShop` fills
/// once the notice it reports to exists.
platform::Object& buildUpgradePanel(platform::Object& canvas, LevelPickManager& manager,
                                    const LevelPickDef& def) {
    platform::Object& panel = filling(canvas, "PanelUpgade");
    panel.addComponent<platform::UiImage>("", platform::Color{0.0f, 0.0f, 0.0f, def.shadeAlpha});
    platform::Object& window = uiObject(panel, "Window", {0.5f, 0.5f}, def.windowSize);
    slicedImage(window, "panel", panelBorder, def.windowBorderScale);
    platform::Object& heading = uiObject(window, "Heading", {0.5f, 0.5f},
                                         {def.windowSize.x, def.headingSize * 1.4f}, {0.0f, def.headingY});
    manager.txtLevel = platform::handleOf(caption(heading, "Text", "LEVEL", def.headingSize));
    // The shop builds itself into "Shop"; the tank cards go into their own slot, shown by the shop.
    platform::Object& shop = uiObject(window, "Shop", {0.5f, 0.5f}, def.shopSize, {0.0f, def.shopY});
    // Has the same place and size as "Shop", so it starts hidden to leave the shop visible.
    platform::Object& tanks =
        uiObject(window, "PanelShowTank", {0.5f, 0.5f}, def.shopSize, {0.0f, def.shopY});
    tanks.setActive(false);
    manager.panelShowTank = tanks.handle();
    platform::Object& close = wideButton(window, "Close", "BACK", modeOff, {0.5f, 0.5f}, def.panelButtonSize,
                                         {-def.panelButtonX, def.panelButtonY}, def.panelTextSize, def,
                                         on(manager, &LevelPickManager::BackPanelShowTank));
    platform::Object& start = wideButton(window, "Start", "START", modeOn, {0.5f, 0.5f}, def.panelButtonSize,
                                         {def.panelButtonX, def.panelButtonY}, def.panelTextSize, def,
                                         on(manager, &LevelPickManager::OnPlay));
    // A separate scope from the canvas's own: here back means "Close", while on the screen beneath
    // it means "Home", and "Start" has the focus first.
    auto& scope = panel.addComponent<platform::FocusScope>();
    scope.setBackButton(&close);
    scope.setFirstFocus(&start);
    manager.panelUpgade = panel.handle();
    return shop;
}

// Drawn after the upgrade panel: the notice is shown while the shop is open, and under the panel's
// window nobody would see it.
void buildNotice(platform::Object& canvas, LevelPickManager& manager, const LevelPickDef& def) {
    // Hangs from the top edge: 60 high and centred 50 down, it ends 80 pixels below the top, while
    // the panel's window starts at (1080 - 840) / 2 = 120.
    platform::Object& notice = uiObject(canvas, "Notify", {0.5f, 1.0f},
                                        {def.labelWidth, def.noticeSize * 1.5f}, {0.0f, def.noticeY});
    caption(notice, "Text", def.noticeText, def.noticeSize);
    notice.addComponent<TextNotify>();
    notice.setActive(false);
    manager.txtNotify = notice.handle();
}

} // namespace

void buildLevelPickScene(platform::Scene& scene, const LevelPickDef& def) {
    platform::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<platform::Camera>().setBackground(screenGround);

    platform::Object& canvasObject = scene.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<platform::Canvas>();
    canvas.setReferenceResolution(def.referenceResolution);
    // Scales by height alone, so a wider screen gains ground at the sides and the layout keeps its
    // size.
    canvas.setMatchWidthOrHeight(1.0f);
    auto& scope = canvasObject.addComponent<platform::FocusScope>();

    platform::Object& managerObject = scene.createObject("LevelPickManager");
    auto& manager = managerObject.addComponent<LevelPickManager>();
    // Unlocked at index 0, locked at index 1.
    manager.image = {unlockedLook, lockedLook};
    manager.clock = "icon_lock";
    manager.screenFocus = platform::handleOf(scope);
    manager.source = platform::handleOf(managerObject.addComponent<platform::SoundSource>());
    managerObject.addComponent<ScreenMusic>(platform::AudioClip{def.music});

    platform::Object& home =
        squareButton(canvasObject, "Home", "icon_home", {0.0f, 1.0f},
                     {def.margin + def.iconButtonSize / 2.0f, -(def.margin + def.iconButtonSize / 2.0f)}, def,
                     on(manager, &LevelPickManager::Home));
    scope.setBackButton(&home);
    platform::Object& title = uiObject(canvasObject, "Title", {0.5f, 1.0f},
                                       {def.labelWidth, def.titleSize * 1.4f}, {0.0f, def.titleY});
    caption(title, "Text", def.title, def.titleSize);

    buildPages(canvasObject, manager, def);
    buildModes(canvasObject, manager, def);
    // These steps depend on each other: `buildUpgradePanel` sets `panelShowTank` and `buildNotice`
    // sets `txtNotify`, and `buildShop` uses both. Called earlier, it would dereference an empty
    // handle.
    platform::Object& shop = buildUpgradePanel(canvasObject, manager, def);
    buildNotice(canvasObject, manager, def);
    // After the panel's own buttons, so the shop's buy and video panels cover them too.
    buildShop(shop, *manager.panelShowTank, manager.txtNotify.get());
    // Hidden only after the shop has been built inside it.
    manager.panelUpgade->setActive(false);

    // Last under the canvas, so it covers everything else. Its own focus scope has no button,
    // which leaves nothing to press while loading.
    platform::Object& loading = scene.instantiate(loadingPanelTemplate(), {{}, {}, &canvasObject});
    loading.addComponent<platform::FocusScope>();
    loading.setActive(false);
    manager.panelLoading = loading.handle();
}

} // namespace content
