/*
 * Builds the battle's screen read-outs on one canvas: lives and enemies at the top left, the stage
 * number at the top right. Each number is a label pinned to a corner, with an icon or word hung on
 * its left edge as a child, and all the text made here shares one style. The numbers start empty;
 * the enemies label and the stage card are returned for the caller to use.
 */
#include "content/BattleHud.h"

#include "battle/LiveManager.h"
#include "battle/MapManager.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <string>

namespace content {

namespace {

platform::Text& styled(platform::Object& o, const std::string& text, const BattleHudDef& def,
                       platform::TextAnchor alignment) {
    auto& label = o.addComponent<platform::Text>(text);
    label.setFontSize(def.fontSize);
    label.setColor(def.color);
    label.setBold(true);
    label.setOutline(3.0f, platform::Color::black());
    label.setAlignment(alignment);
    return label;
}

// A number read-out pinned to a top corner of the canvas.
platform::Object& readOut(platform::Scene& scene, platform::Object& canvas, const std::string& name,
                          const BattleHudDef& def, glm::vec2 corner, glm::vec2 offset) {
    platform::Object& o = scene.createObject(name, &canvas);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchor(corner);
    // With pivot and anchor on the same corner, the offset is the gap between the label's corner
    // and the canvas's: negative y goes down, and negative x goes left from the right-hand corner.
    rect.setPivot(corner);
    rect.setSizeDelta(def.labelSize);
    rect.setAnchoredPosition(offset);
    // Numbers grow to the right, away from their icon or word.
    styled(o, "", def, platform::TextAnchor::MiddleLeft);
    return o;
}

// Something just left of a read-out: its icon or its word.
platform::Object& leftOf(platform::Scene& scene, platform::Object& owner, const std::string& name,
                         glm::vec2 size) {
    platform::Object& o = scene.createObject(name, &owner);
    auto& rect = o.addComponent<platform::RectTransform>();
    // The owner's left edge at mid height meets this object's right edge, so it ends 8 units
    // before the owner and follows when the owner is moved or resized.
    rect.setAnchor(glm::vec2(0.0f, 0.5f));
    rect.setPivot(glm::vec2(1.0f, 0.5f));
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(glm::vec2(-8.0f, 0.0f));
    return o;
}

} // namespace

BattleHud buildBattleHud(platform::Scene& scene, const BattleHudDef& def) {
    platform::Object& canvasObject = scene.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<platform::Canvas>();
    canvas.setReferenceResolution(def.referenceResolution);
    // Landscape phones differ most in width: keep the read-outs' height steady.
    canvas.setMatchWidthOrHeight(1.0f);

    const float m = def.margin;
    const float row = def.labelSize.y;
    const glm::vec2 icon(row * 0.75f);

    // The extra row in x makes room for the icon. With a row of 40 the icon is 30 wide and ends 8
    // before the label, so it starts 2 units inside the margin.
    platform::Object& lives = readOut(scene, canvasObject, "Lives", def, {0.0f, 1.0f}, {m + row, -m});
    lives.addComponent<LiveManager>();
    leftOf(scene, lives, "Lives icon", icon).addComponent<platform::UiImage>("icon_lives");

    platform::Object& enemies =
        readOut(scene, canvasObject, "Enemies", def, {0.0f, 1.0f}, {m + row, -m - row});
    leftOf(scene, enemies, "Enemies icon", icon).addComponent<platform::UiImage>("icon_enemy");

    platform::Object& level = readOut(scene, canvasObject, "Level", def, {1.0f, 1.0f}, {-m, -m});
    if (def.stageNumber) {
        level.addComponent<MapManager>();
    }
    // The right edge is the pivot and stays put, so this width decides where the left edge lies,
    // and with it the word hung there. At font size 40 the label is 100 wide.
    level.getComponent<platform::RectTransform>()->setSizeDelta(
        glm::vec2(def.fontSize * 2.5f, row)); // 3 digits
    styled(leftOf(scene, level, "Level word", def.labelSize), def.stageWord, def,
           platform::TextAnchor::MiddleRight);

    StageCard& card = buildThreatHud(scene, canvasObject, def.threats);
    return {&canvasObject, enemies.getComponent<platform::Text>(), &card};
}

} // namespace content
