/*
 * Builds the battle's on-screen controls and ties them to one Controller. buildControls finds or
 * makes the canvas, stretches a panel over it and puts the Controller there; the helpers then add
 * the pad, the fire button, the item grid and the switches, and write handles to what they made
 * back into the Controller. Button and pointer callbacks hold handles and test them before each
 * call, so input that arrives after its target is gone does nothing. The camera comes last, with a
 * follow rectangle computed from the same sizes as the layout.
 */
#include "content/ControlsBuilder.h"

#include "content/BattlePanels.h"
#include "content/ImageByState.h"
#include "content/SlideByState.h"
#include "controls/ControlKeys.h"
#include "controls/Controller.h"
#include "controls/FollowLimits.h"
#include "controls/Swipe.h"
#include "controls/TouchControls.h"
#include "controls/VirtureJoyStick.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/CameraControler.h"
#include "screens/CameraPlayer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace content {

namespace {

// The name does three jobs here: it names the object, picks the Controller's label in stockLabel
// and is looked up again in buildItems. Change a spelling in all those places together.
struct ItemLook {
    const char* name;   ///< the button's object name, which the control panel reads
    const char* sprite; ///< its picture
};
// On screen and on the keys 1 to 6 in this order.
constexpr std::array<ItemLook, 6> itemLooks = {{{"Shield", "button_item_shield"},
                                                {"Clock", "button_item_clock"},
                                                {"House", "button_item_house"},
                                                {"Dame", "button_item_star"},
                                                {"Live", "button_item_live"},
                                                {"Detele", "button_item_grenade"}}};
constexpr glm::vec4 wideButtonBorder{8.0f, 8.0f, 8.0f, 8.0f};
constexpr glm::vec4 panelBorder{16.0f, 16.0f, 16.0f, 16.0f};
// One play of the item panel's slide: the control panel's half-second step.
constexpr float slideSeconds = 0.5f;

// Positions are offsets from the anchor to the object's centre, with x to the right and y up.
// Callers therefore add half the object's size to a margin, and negate the offset for a right or
// top anchor.
platform::Object& uiObject(platform::Scene& scene, platform::Object& parent, const std::string& name,
                           glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    platform::Object& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchor(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return o;
}

// The label covers its whole parent, so the alignment alone decides the corner in which the text
// stands.
platform::Text& caption(platform::Scene& scene, platform::Object& parent, const std::string& name,
                        const std::string& text, float size, platform::TextAnchor alignment) {
    platform::Object& o = scene.createObject(name, &parent);
    o.addComponent<platform::RectTransform>().stretch();
    auto& label = o.addComponent<platform::Text>(text);
    label.setFontSize(size);
    label.setBold(true);
    label.setOutline(3.0f, platform::Color::black());
    label.setAlignment(alignment);
    return label;
}

platform::Canvas& battleCanvas(platform::Scene& scene) {
    if (platform::Canvas* canvas = scene.findObjectOfType<platform::Canvas>()) {
        return *canvas;
    }
    // A scene without the battle's read-outs still gets a screen layer of the same shape.
    auto& canvas = scene.createObject("Canvas").addComponent<platform::Canvas>();
    // Matching the height keeps the screen 1080 units high at any width, which the sizes in
    // ControlsDef and the camera's pixel conversion count on.
    canvas.setReferenceResolution({1920.0f, 1080.0f});
    canvas.setMatchWidthOrHeight(1.0f);
    return canvas;
}

platform::Object& buildPad(platform::Scene& scene, platform::Object& panel, const ControlsDef& def) {
    // With the default sizes half is 168, so the centre lies 48 + 168 = 216 from the left and
    // bottom edges.
    const float half = def.padSize / 2.0f;
    platform::Object& pad = uiObject(scene, panel, "JoyStick", {0.0f, 0.0f}, glm::vec2(def.padSize),
                                     glm::vec2(def.margin + half));
    pad.addComponent<platform::UiImage>("pad_base");
    auto& stick = pad.addComponent<VirtureJoyStick>();
    // Distance from the pad's centre to an arrow's centre: 168 - 18 - 36 = 114 by default.
    const float reach = half - def.arrowInset - def.arrowSize / 2.0f;
    const std::array<std::pair<const char*, glm::vec2>, 4> marks = {{{"right", {reach, 0.0f}},
                                                                     {"left", {-reach, 0.0f}},
                                                                     {"up", {0.0f, reach}},
                                                                     {"down", {0.0f, -reach}}}};
    // The order of the marks fixes the index in stick.arrow: 0 right, 1 left, 2 up, 3 down.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::string side = marks[i].first;
        platform::Object& mark =
            uiObject(scene, pad, "Arrow " + side, {0.5f, 0.5f}, glm::vec2(def.arrowSize), marks[i].second);
        // The marks lie on top of the pad; as raycast targets they would take touches meant for
        // it.
        mark.addComponent<platform::UiImage>("pad_arrow_" + side).setRaycastTarget(false);
        stick.arrow[i] = mark.handle();
    }
    // The pad is held from the press to the release, and only a held pad turns touches into headings.
    auto& events = pad.addComponent<platform::PointerEvents>();
    const platform::Handle<VirtureJoyStick> joy = platform::handleOf(stick);
    events.setOnPress([joy](glm::vec2 at) {
        if (joy) {
            // Selected comes first so that the touch which starts the hold already counts. The
            // release undoes this in the opposite order.
            joy->Selected();
            joy->OnPointerDown(at);
        }
    });
    events.setOnDrag([joy](glm::vec2 at) {
        if (joy) {
            joy->OnDrag(at);
        }
    });
    events.setOnRelease([joy](glm::vec2) {
        if (joy) {
            joy->OnPointerUp();
            joy->UnSelected();
        }
    });
    return pad;
}

std::shared_ptr<const platform::AnimatorController> fireLook() {
    platform::AnimatorController c;
    c.states = {{"Up", {{"fire_button"}, 1.0f, true}}, {"Pressed", {{"fire_button_pressed"}, 1.0f, true}}};
    // The rule that is always true stands last as the fallback; placed first it would win over
    // "Pressed".
    c.rules = {{"Pressed", [](const platform::Animator& a) { return a.getBool("isPress"); }},
               {"Up", [](const platform::Animator&) { return true; }}};
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

platform::Object& buildFire(platform::Scene& scene, platform::Object& panel, Controller& controller,
                            const ControlsDef& def) {
    const float half = def.fireSize / 2.0f;
    platform::Object& fire = uiObject(scene, panel, "FireButton", {1.0f, 0.0f}, glm::vec2(def.fireSize),
                                      {-(def.margin + half), def.margin + half});
    fire.addComponent<platform::UiImage>("fire_button");
    fire.addComponent<platform::Animator>(fireLook());
    // These state names must match the ones in fireLook, as they are the link between the
    // animator's state and the picture.
    fire.addComponent<ImageByState>(
        std::vector<ImageByState::StateSprite>{{"Up", "fire_button"}, {"Pressed", "fire_button_pressed"}});
    // Fire is held, not clicked: the tank fires at its own rate from the press to the release.
    auto& events = fire.addComponent<platform::PointerEvents>();
    const platform::Handle<Controller> owner = platform::handleOf(controller);
    events.setOnPress([owner](glm::vec2) {
        if (owner) {
            owner->OnFire();
        }
    });
    events.setOnRelease([owner](glm::vec2) {
        if (owner) {
            owner->OnFireRelease();
        }
    });
    // The Controller needs this handle to reach the button that was built for it.
    controller.fireButton = fire.handle();
    return fire;
}

std::shared_ptr<const platform::AnimatorController> itemPanelSlide() {
    // "move" 1 slides the panel in, 2 holds it, 3 slides it out, 4 holds it away.
    const platform::AnimationClip play{{"panel"}, 1.0f / slideSeconds, false};
    platform::AnimatorController c;
    // No rule leads to "Hidden": it stands for the time before "move" has been given a value from
    // 1 to 4.
    c.states = {{"Hidden", play}, {"Show", play}, {"Shown", play}, {"Hide", play}, {"Gone", play}};
    const std::array<const char*, 4> byMove = {"Show", "Shown", "Hide", "Gone"};
    for (int move = 1; move <= 4; ++move) {
        // The move is captured by value because the rule outlives the loop. Move 3, for example,
        // takes byMove[2], "Hide".
        c.rules.push_back({byMove[static_cast<std::size_t>(move - 1)],
                           [move](const platform::Animator& a) { return a.getInteger("move") == move; }});
    }
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

// Returns a reference into the Controller so that itemButton can store the new label there. An
// unmatched name falls through to txtDetele, so a further item needs its own case or it would
// overwrite that label.
platform::Handle<platform::Text>& stockLabel(Controller& controller, std::string_view name) {
    if (name == "Shield") {
        return controller.txtShield;
    }
    if (name == "Clock") {
        return controller.txtClock;
    }
    if (name == "House") {
        return controller.txtHouse;
    }
    if (name == "Dame") {
        return controller.txtDame;
    }
    if (name == "Live") {
        return controller.txtLive;
    }
    return controller.txtDetele;
}

platform::Button& itemButton(platform::Scene& scene, platform::Object& row, Controller& controller,
                             const ControlsDef& def, std::size_t index) {
    const ItemLook& look = itemLooks[index];
    // Reading order in the grid: 1 2 / 3 4 / 5 6.
    const glm::vec2 cell(static_cast<float>(index % def.itemColumns),
                         static_cast<float>(index / def.itemColumns));
    // Centre of the cell, measured right and down from the grid's top left corner. Index 4 is
    // column 0, row 2: x = 18 + 48 = 66 and y = 66 + 2 * (96 + 14) = 286. The y is negated below
    // because the canvas counts upwards.
    const glm::vec2 at =
        glm::vec2(def.itemPadding + def.itemSize / 2.0f) + cell * (def.itemSize + def.itemGap);
    platform::Object& o =
        uiObject(scene, row, look.name, {0.0f, 1.0f}, glm::vec2(def.itemSize), {at.x, -at.y});
    o.addComponent<platform::UiImage>(look.sprite);
    const platform::Handle<Controller> owner = platform::handleOf(controller);
    // The six buttons share one callback without an argument, so the click itself does not say
    // which item was pressed.
    auto& button = o.addComponent<platform::Button>([owner] {
        if (owner) {
            owner->btnItem();
        }
    });
    // The stock count must be the button's first child: the control panel greys it.
    platform::Text& count = caption(scene, o, "Count", "", def.countSize, platform::TextAnchor::LowerRight);
    // The index counts from 0 and the keys from 1, so the first button shows "1".
    caption(scene, o, "Key", std::to_string(index + 1), def.keySize, platform::TextAnchor::UpperLeft)
        .setColor({1.0f, 0.9f, 0.45f, 1.0f});
    stockLabel(controller, look.name) = platform::handleOf(count);
    return button;
}

std::array<platform::Handle<platform::Button>, 6> buildItems(platform::Scene& scene, platform::Object& panel,
                                                             Controller& controller, const ControlsDef& def) {
    // The row count is rounded up so that a part-filled last row still gets its space: six items
    // in two columns give (6 + 1) / 2 = 3 rows, in four columns 9 / 4 = 2.
    const glm::vec2 cells(static_cast<float>(def.itemColumns),
                          static_cast<float>((itemLooks.size() + def.itemColumns - 1) / def.itemColumns));
    // Frame padding on both sides, the buttons, and one gap fewer than there are cells. The
    // defaults give 36 + 192 + 14 = 242 wide and 36 + 288 + 28 = 352 high.
    const glm::vec2 size = 2.0f * def.itemPadding + cells * def.itemSize + (cells - 1.0f) * def.itemGap;
    // Open: over the fire button's column, above the switch, under the same thumb. Closed: out past
    // the right edge (and any notch there).
    const float switchTop = def.margin + def.fireSize + def.itemsSwitchGap + def.itemsSwitchSize.y;
    const glm::vec2 open{-(def.margin + def.fireSize / 2.0f), switchTop + def.itemsSwitchGap + size.y / 2.0f};
    // Adding half the width puts the panel's left edge, not its centre, closedOffscreen past the
    // right edge: 121 + 320 = 441 by default. The height equals the open one, so the slide is
    // purely sideways.
    const glm::vec2 closed{size.x / 2.0f + def.closedOffscreen, open.y};
    platform::Object& row = uiObject(scene, panel, "PanelItem", {1.0f, 0.0f}, size, closed);
    auto& frame = row.addComponent<platform::UiImage>("panel");
    frame.setBorder(panelBorder);
    frame.setBorderScale(2.0f);
    row.addComponent<platform::Animator>(itemPanelSlide());
    // Takes the closed position first and the open one second; the row was created at the closed
    // one to match.
    row.addComponent<SlideByState>(closed, open);
    controller.showPanelItem = row.handle();

    // Two orders leave this method: the order on screen, returned for the keys, and the
    // Controller's own order in listBtnItem. Mixing them would make a key use the wrong item.
    std::array<platform::Handle<platform::Button>, 6> inKeyOrder;
    for (std::size_t i = 0; i < itemLooks.size(); ++i) {
        inKeyOrder[i] = platform::handleOf(itemButton(scene, row, controller, def, i));
    }
    // The control panel keeps them as Dame, Shield, House, Clock, Live, Detele.
    for (const char* name : {"Dame", "Shield", "House", "Clock", "Live", "Detele"}) {
        // The lookup result is used unchecked, so each name in this list must be one that
        // itemLooks has just created.
        controller.listBtnItem.push_back(
            platform::handleOf(row.findChild(name)->getComponent<platform::Button>()));
    }
    return inKeyOrder;
}

void buildSwitches(platform::Scene& scene, platform::Object& panel, Controller& controller,
                   const ControlsDef& def) {
    const platform::Handle<Controller> owner = platform::handleOf(controller);
    // Centre of the switch, 48 + 264 + 28 + 42 = 382 by default. buildItems works out the top edge
    // of the same switch on its own, so change both formulas together.
    const float switchY = def.margin + def.fireSize + def.itemsSwitchGap + def.itemsSwitchSize.y / 2.0f;
    platform::Object& items = uiObject(scene, panel, "ItemsButton", {1.0f, 0.0f}, def.itemsSwitchSize,
                                       {-(def.margin + def.fireSize / 2.0f), switchY});
    auto& look = items.addComponent<platform::UiImage>("button_wide");
    look.setBorder(wideButtonBorder);
    look.setBorderScale(3.0f);
    items.addComponent<platform::Button>([owner] {
        if (owner) {
            owner->showItem();
        }
    });
    caption(scene, items, "Text", "ITEMS", def.switchTextSize, platform::TextAnchor::MiddleCenter);

    const float half = def.pauseSize / 2.0f;
    // Anchored to the top right corner, so both offsets are negative: -(48 + 56) = -104 and -(112
    // + 56) = -168.
    platform::Object& pause = uiObject(scene, panel, "PauseButton", {1.0f, 1.0f}, glm::vec2(def.pauseSize),
                                       {-(def.margin + half), -(def.pauseTop + half)});
    pause.addComponent<platform::UiImage>("button_pause");
    pause.addComponent<platform::Button>([owner] {
        if (owner) {
            owner->OnPause();
        }
    });
    controller.pauseButton = pause.handle();
}

void followWithCamera(platform::Scene& scene, const ControlsDef& def, float referenceHeight) {
    platform::Object* camera = scene.find("Main Camera");
    platform::Camera* view = camera ? camera->getComponent<platform::Camera>() : nullptr;
    // Without a "Main Camera" that has a Camera component, the controls are still built and only
    // the following is left out.
    if (!view) {
        return;
    }
    auto& follow = camera->addComponent<CameraPlayer>();
    // The rectangle follows the screen's shape through every resize and full-screen switch.
    const platform::Handle<platform::Camera> lens = platform::handleOf(*view);
    auto& fit = camera->addComponent<FollowLimits>();
    fit.follow = platform::handleOf(follow);
    // Captures def by value: the function is kept after buildControls returns, when a defaulted
    // def no longer exists. The lens is read on each call, so a changed view size counts too.
    fit.limits = [def, lens, referenceHeight](glm::vec2 screen) {
        // A screen without height would divide by zero, so 16:9 stands in for it.
        const float aspect = screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
        const float halfHeight = lens ? lens->orthographicSize() : 0.0f;
        return cameraLimits(def, halfHeight, aspect, referenceHeight);
    };
    camera->addComponent<CameraControler>();
}

} // namespace

glm::vec4 cameraLimits(const ControlsDef& def, float halfHeight, float aspect, float referenceHeight) {
    // World units per reference pixel: the canvas keeps the screen's height, the camera too.
    const float unitsPerPixel = 2.0f * halfHeight / referenceHeight;
    // The wider of pad and fire button sets the column for both sides, which keeps the rectangle
    // symmetric: (48 + 336) pixels are about 3.56 units in that example.
    const float sideColumn = (def.margin + std::max(def.padSize, def.fireSize)) * unitsPerPixel;
    // At 16:9 the example gives 9.84 - 8.89 + 3.56, about 4.51. The floor of 0 centres a view
    // wider than the map and its columns, where the minimum would otherwise exceed the maximum.
    const float maxX = std::max(0.0f, def.mapHalfSize - halfHeight * aspect + sideColumn);
    // No column is added vertically, so the view stops at the map's top and bottom edges: 9.84 - 5
    // = 4.84 in the example.
    const float maxY = std::max(0.0f, def.mapHalfSize - halfHeight);
    return {-maxX, -maxY, maxX, maxY};
}

platform::Object& buildControls(platform::Scene& scene, const ControlsDef& def) {
    platform::Canvas& canvas = battleCanvas(scene);
    platform::Object& panel = scene.createObject("ControlPanel", &canvas.object());
    panel.addComponent<platform::RectTransform>().stretch();
    // Made before the buttons, because the helpers below take handles to it and fill in its
    // fields.
    auto& controller = panel.addComponent<Controller>();
    controller.panelPause = pausePanelTemplate();
    controller.panelLoading = loadingPanelTemplate();

    platform::Object& pad = buildPad(scene, panel, def);
    platform::Object& fire = buildFire(scene, panel, controller, def);
    // Keys and controllers replace the pad and the fire button, which then fade out of the way.
    auto& touch = panel.addComponent<TouchControls>();
    // Each control gets its own group, so the two can be faded without touching the items or the
    // pause button on the same panel.
    touch.groups = {platform::handleOf(pad.addComponent<platform::CanvasGroup>()),
                    platform::handleOf(fire.addComponent<platform::CanvasGroup>())};
    const auto inKeyOrder = buildItems(scene, panel, controller, def);
    buildSwitches(scene, panel, controller, def);
    // The array is in key order, so the button at index 0 belongs to key 1.
    panel.addComponent<ControlKeys>().itemButtons = inKeyOrder;
    scene.createObject("Swipe").addComponent<Swipe>();
    // The height comes from the canvas in use, since an existing one may have been set up
    // elsewhere.
    followWithCamera(scene, def, canvas.referenceResolution().y);
    return panel;
}

} // namespace content
