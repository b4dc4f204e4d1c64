#include "battle/MainHouseWall.h"

#include "battle/MapGame.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace {

// The twelve rock tiles round the centre, in creation order, in multiples of the tile width: four
// high on each side, two rockHouse tiles above and below the base.
struct RockSlot {
    bool house;
    float dx;
    float dy;
};
constexpr RockSlot rockRing[12] = {
    {false, -1.75f, -0.5f}, {false, -1.75f, 0.5f},  {false, -1.75f, 1.5f}, {true, -0.625f, 1.5f},
    {true, 0.625f, 1.5f},   {false, 1.75f, 1.5f},   {false, 1.75f, 0.5f},  {false, 1.75f, -0.5f},
    {false, -1.75f, -1.5f}, {true, -0.625f, -1.5f}, {true, 0.625f, -1.5f}, {false, 1.75f, -1.5f},
};

// The map's tile width when the map says nothing else.
constexpr float defaultTileWidth = 0.24f;

// Tiles draw from a cached picture of their layer; one moved by its parent's scale is drawn anew.
void redrawTiles(platform::Object& root) {
    for (platform::SpriteRenderer* sprite : root.getComponents<platform::SpriteRenderer>()) {
        sprite->refresh();
    }
    for (platform::Object* child : root.children()) {
        redrawTiles(*child);
    }
}

} // namespace

void MainHouseWall::onFirstTick() {
    map = platform::handleOf(scene().findObjectOfType<MapGame>());
    // An armour can come before this first tick (the frame after a rock ring ends): the ring is then
    // whole rock, and a brick group made now would stand inside it and outlive it.
    if (!rockMade_) {
        makeBrickWall();
    }
}

void MainHouseWall::makeBrickWall() {
    const int level = SaveStore(engine().prefs()).getInt(SaveKeys::levelPicked, 0);
    const platform::Template& group = houseWall[level > 50 ? 1 : 0];
    if (!group) {
        return;
    }
    platform::Object& bricks = scene().instantiate(group, {transform().position(), glm::vec3(0.0f)});
    bricks.transform().setLocalScale(glm::vec3(0.4f));
    redrawTiles(bricks);
    _wall = bricks.handle();
}

void MainHouseWall::makeRockwall(glm::vec2 centrePoint) {
    rockMade_ = true;
    if (!map) {
        map = platform::handleOf(scene().findObjectOfType<MapGame>()); // armoured before its first tick
    }
    const float w = map ? map->titleWidth : defaultTileWidth;
    const glm::vec3 rotation = transform().localRotation();
    const float z = transform().position().z;
    for (const RockSlot& slot : rockRing) {
        const platform::Template& tile = slot.house ? rockHouse : rock;
        if (!tile) {
            continue;
        }
        const glm::vec3 at(centrePoint.x + slot.dx * w, centrePoint.y + slot.dy * w, z);
        platform::Object& made = scene().instantiate(tile, {at, rotation});
        made.setParent(&object(), true);
    }
    if (platform::Object* bricks = _wall.get()) {
        bricks->destroy();
    }
}

void MainHouseWall::DestroyWall() {
    object().destroyNow();
}
