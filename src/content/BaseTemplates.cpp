#include "content/BaseTemplates.h"

#include "battle/BaseRingPart.h"
#include "battle/MainHouse.h"
#include "battle/MainHouseWall.h"
#include "combat/exploreEffect.h"
#include "content/EffectTemplates.h"
#include "content/Layers.h"
#include "content/SortingLayers.h"
#include "content/TileTemplates.h"

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

namespace {

constexpr float tile = 0.24f;
// The brick group is made at scale 1 and then set to 0.4 by the ring; its bricks are laid out in
// those scaled units, half a tile each, like the classic base wall.
constexpr float groupScale = 0.4f;
constexpr float halfBrick = tile * 0.5f;

std::shared_ptr<const platform::AnimatorController> baseLooks() {
    platform::AnimatorController c;
    c.states = {{"whole", {{"base"}, 1.0f, true}}, {"destroyed", {{"base_destroyed"}, 1.0f, true}}};
    c.rules = {{"destroyed", [](const platform::Animator& a) { return a.getBool("isShooted"); }},
               {"whole", [](const platform::Animator& a) { return !a.getBool("isShooted"); }}};
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

platform::Template explosion(const BaseDef& def) {
    platform::AnimatorController c;
    c.states = {{"boom",
                 {{"explosion_0", "explosion_1", "explosion_2", "explosion_3", "explosion_4"},
                  def.explosionFps,
                  false}}};
    auto looks = std::make_shared<const platform::AnimatorController>(std::move(c));
    return [def, looks](platform::Object& o) {
        o.setName("MainHouse explosion");
        o.transform().setLocalScale(glm::vec3(def.explosionScale, def.explosionScale, 1.0f));
        o.addComponent<platform::SpriteRenderer>("explosion_0").setSortingLayer(sorting::effects);
        o.addComponent<platform::Animator>(looks);
        o.addComponent<exploreEffect>().timeLive = def.explosionPlays;
    };
}

// A wall tile of the ring is the map's own tile, so shots and the guide treat it alike.
void wallTile(platform::Object& o, bool isRock, glm::vec2 scale) {
    tileTemplate(isRock ? TileKind::Rock : TileKind::Brick)(o);
    o.transform().setLocalScale(glm::vec3(scale, 1.0f));
}

// Half-brick centres in world offsets from the ring's centre: a rectangle of columns x rows.
void addBlock(std::vector<glm::vec2>& out, float x0, float y0, int columns, int rows) {
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            out.emplace_back(x0 + halfBrick * (static_cast<float>(c) + 0.5f),
                             y0 + halfBrick * (static_cast<float>(r) + 0.5f));
        }
    }
}

// Group 0 fills the rock ring's place: a column of two half-bricks on each side (x 0.30 .. 0.54
// out, four tiles high) and a strip two half-bricks high above and below the base (x within 0.30).
// Group 1, for the harder levels, adds an outer layer on the sides and on top; the ring's free
// area (cols 35..46, rows 76..80) has room for it, and the bottom already sits on the frame.
std::vector<glm::vec2> brickLayout(int group) {
    std::vector<glm::vec2> at;
    addBlock(at, -0.54f, -0.48f, 2, 8);
    addBlock(at, 0.30f, -0.48f, 2, 8);
    addBlock(at, -0.30f, 0.24f, 5, 2);
    addBlock(at, -0.30f, -0.48f, 5, 2);
    if (group == 1) {
        addBlock(at, -0.78f, -0.48f, 2, 8);
        addBlock(at, 0.54f, -0.48f, 2, 8);
        addBlock(at, -0.78f, 0.48f, 13, 2);
    }
    return at;
}

} // namespace

platform::Template ringRockTemplate() {
    return [](platform::Object& o) { wallTile(o, true, glm::vec2(1.0f)); };
}

platform::Template ringRockHouseTemplate() {
    // 1.25 tiles wide: the pair above (and below) the base meets the side columns exactly.
    return [](platform::Object& o) { wallTile(o, true, glm::vec2(1.25f, 1.0f)); };
}

platform::Template brickGroupTemplate(int group) {
    const std::vector<glm::vec2> layout = brickLayout(group);
    return [group, layout](platform::Object& o) {
        o.setName("HouseWall " + std::to_string(group));
        o.addComponent<BaseRingPart>();
        const float brickScale = halfBrick / tile / groupScale;
        for (const glm::vec2& at : layout) {
            platform::Object& brick = o.scene().createChild(o, "Brick");
            wallTile(brick, false, glm::vec2(brickScale));
            brick.transform().setLocalPosition(glm::vec3(at / groupScale, 0.0f));
        }
    };
}

platform::Template wallRingTemplate() {
    return [](platform::Object& o) {
        o.setName("MainHouseWall");
        // The rock tiles are the ring's children: a strike on them is heard here.
        o.addComponent<BaseRingPart>();
        auto& ring = o.addComponent<MainHouseWall>();
        ring.rock = ringRockTemplate();
        ring.rockHouse = ringRockHouseTemplate();
        ring.houseWall = {brickGroupTemplate(0), brickGroupTemplate(1)};
    };
}

platform::Template baseTemplate(const BaseDef& def) {
    auto looks = baseLooks();
    return [def, looks](platform::Object& o) {
        o.setName("MainHouse");
        o.setTag("MainHouse");
        o.addComponent<platform::SpriteRenderer>("base").setSortingLayer(sorting::base);
        // Static, like the tiles: the base never moves.
        platform::BoxColliderDef box;
        box.size = glm::vec2(def.size);
        box.category = layers::base;
        box.mask = layers::tanks | layers::shots;
        o.addComponent<platform::BoxCollider>(box);
        o.addComponent<platform::Animator>(looks);
        o.addComponent<BaseRingPart>();
        auto& house = o.addComponent<MainHouse>();
        // The base's fall shakes harder and longer than a tank's.
        house.explore_effect = shakingTemplate(explosion(def), {0.16f, 0.5f});
        house.wall = wallRingTemplate();
    };
}

} // namespace content
