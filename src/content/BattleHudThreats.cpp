/*
 * Builds the threat read-outs and the stage card as object trees under the battle canvas. Each
 * helper creates its objects, lays them out from the definition's reference pixels, then adds one
 * screen component and fills its fields. Those components get handles to the parts they work on,
 * so the parts are built first. Nothing is updated here after building; the one thing handed back
 * is the stage card, for the caller to give its lines.
 */
#include "content/BattleHud.h"

#include "screens/BaseAlarm.h"
#include "screens/BattleRadar.h"
#include "screens/StageCard.h"
#include "screens/ThreatArrows.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace content {

namespace {

// Uses the anchor as the pivot too, so the part's own matching corner or edge lands on that point
// of the parent, and the offset moves it from there. The radar's {0, 1} pins its top-left corner
// to the canvas's, then {24, -168} moves it 24 right and 168 down. With a centred pivot the same
// offset would push part of the radar off the screen.
platform::Object& uiPart(platform::Scene& scene, platform::Object& parent, const char* name, glm::vec2 anchor,
                         glm::vec2 size, glm::vec2 at) {
    platform::Object& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchor(anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

// Nothing of the threat read-outs takes a touch: the battle goes on under them.
platform::UiImage& flat(platform::Object& o, const char* sprite, platform::Color colour) {
    auto& image = o.addComponent<platform::UiImage>(sprite, colour);
    image.setRaycastTarget(false);
    return image;
}

platform::Text& words(platform::Object& o, const char* text, float size) {
    auto& label = o.addComponent<platform::Text>(text);
    label.setFontSize(size);
    label.setBold(true);
    label.setOutline(3.0f, platform::Color::black());
    label.setAlignment(platform::TextAnchor::MiddleCenter);
    label.setRaycastTarget(false);
    return label;
}

void addArrows(platform::Scene& scene, platform::Object& canvas, const BattleThreatsDef& def) {
    platform::Object& layer = scene.createObject("ThreatArrows", &canvas);
    layer.addComponent<platform::RectTransform>().stretch();
    auto& arrows = layer.addComponent<ThreatArrows>();
    arrows.size = def.arrowSize;
    arrows.inset = def.arrowInset;
    arrows.calm = def.arrowCalm;
    arrows.marked = def.arrowMarked;
}

void addRadar(platform::Scene& scene, platform::Object& canvas, const BattleThreatsDef& def) {
    platform::Object& holder =
        uiPart(scene, canvas, "Radar", {0.0f, 1.0f}, glm::vec2(def.radarSize), {24.0f, -def.radarTop});
    platform::Object& panel = scene.createObject("RadarPanel", &holder);
    panel.addComponent<platform::RectTransform>().stretch();
    flat(panel, "", def.radarEdge);
    // The map's square inside the rim.
    platform::Object& area = scene.createObject("RadarMap", &panel);
    auto& rect = area.addComponent<platform::RectTransform>();
    rect.stretch();
    // On a stretched rectangle the size delta is added to the parent's size. A rim of 3 gives -6,
    // so the map is 202 wide inside the 208 panel and the panel's edge colour shows 3 pixels on
    // every side.
    rect.setSizeDelta(glm::vec2(-2.0f * def.radarRim));
    flat(area, "", def.radarGround);
    // The component sits on the holder, not on the panel it is handed, so hiding the panel would
    // leave the component's own object active. The alarm and its banner are split the same way.
    auto& radar = holder.addComponent<BattleRadar>();
    radar.panel = panel.handle();
    radar.area = area.handle();
    radar.mapHalfSize = def.mapHalfSize;
}

void addAlarm(platform::Scene& scene, platform::Object& canvas, const BattleThreatsDef& def) {
    platform::Object& holder = scene.createObject("BaseAlarm", &canvas);
    holder.addComponent<platform::RectTransform>().stretch();
    platform::Object& banner =
        uiPart(scene, holder, "AlarmBanner", {0.5f, 1.0f}, def.alarmSize, {0.0f, -24.0f});
    platform::Object& icon =
        uiPart(scene, banner, "AlarmIcon", {0.0f, 0.5f}, glm::vec2(def.alarmIcon), {0.0f, 0.0f});
    flat(icon, "base", platform::Color::white());
    platform::Object& text = scene.createObject("AlarmText", &banner);
    auto& rect = text.addComponent<platform::RectTransform>();
    rect.stretch();
    // The text takes what the icon leaves free. With a banner 640 wide and an icon of 64, it is
    // 576 wide, and moving it right by half the icon, 32, makes it span 64 to 640. Size and shift
    // must change together, or the words run under the icon.
    rect.setSizeDelta({-def.alarmIcon, 0.0f});
    rect.setAnchoredPosition({def.alarmIcon * 0.5f, 0.0f});
    words(text, def.alarmText, def.alarmFontSize);
    holder.addComponent<BaseAlarm>().banner = banner.handle();
}

StageCard& addCard(platform::Scene& scene, platform::Object& canvas, const BattleThreatsDef& def) {
    platform::Object& card =
        uiPart(scene, canvas, "StageCard", {0.5f, 0.5f}, def.cardSize, {0.0f, def.cardRise});
    auto& ground = flat(card, "", def.cardGround);
    // The title gets the upper 62 percent of the card: 136.4 of 220, which leaves 83.6 for the
    // detail line. The detail's rectangle is then raised 12 from the bottom edge, so it reaches 12
    // into the title's.
    const float split = def.cardSize.y * 0.62f;
    platform::Object& title =
        uiPart(scene, card, "StageTitle", {0.5f, 1.0f}, {def.cardSize.x, split}, {0.0f, 0.0f});
    auto& titleText = words(title, "", def.cardTitleSize);
    titleText.setColor(def.cardTitleColor);
    platform::Object& detail = uiPart(scene, card, "StageDetail", {0.5f, 0.0f},
                                      {def.cardSize.x, def.cardSize.y - split}, {0.0f, 12.0f});
    auto& detailText = words(detail, "", def.cardDetailSize);
    // Added last, because it needs handles to both texts and to the ground image.
    auto& c = card.addComponent<StageCard>();
    c.titleText = platform::handleOf(&titleText);
    c.detailText = platform::handleOf(&detailText);
    c.backdrop = platform::handleOf(&ground);
    c.showTime = def.cardSeconds;
    c.fadeTime = def.cardFade;
    return c;
}

} // namespace

StageCard& buildThreatHud(platform::Scene& scene, platform::Object& canvas, const BattleThreatsDef& def) {
    addArrows(scene, canvas, def);
    addRadar(scene, canvas, def);
    addAlarm(scene, canvas, def);
    return addCard(scene, canvas, def);
}

} // namespace content
