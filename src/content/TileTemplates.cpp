#include "content/TileTemplates.h"

#include "battle/Brick.h"
#include "battle/Forest.h"
#include "battle/Rock.h"
#include "battle/Sea.h"
#include "content/Layers.h"
#include "content/SortingLayers.h"
#include "platform/BoxCollider.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

#include <cstdint>
#include <optional>

namespace content {

namespace {

struct TileDef {
    const char* name;
    const char* tag;
    const char* sprite;
    int sortingLayer;
    std::optional<std::uint16_t> category; ///< no collider when empty
    std::uint16_t mask = 0xFFFF;
};

// A tile collider is the full tile: walls meet everything, water only tanks (shots fly over it),
// the frame everything. Forest has no collider at all: it only hides what drives under it.
TileDef defOf(TileKind kind) {
    switch (kind) {
    case TileKind::Brick:
        return {"Brick", "Brick", "brick", sorting::walls, layers::brick};
    case TileKind::Rock:
        return {"Rock", "Rock", "rock", sorting::walls, layers::rock};
    case TileKind::Water:
        return {"Sea", "Untagged", "water_0", sorting::ground, layers::water, layers::tanks};
    case TileKind::Forest:
        return {"Forest", "Untagged", "forest", sorting::forest, std::nullopt};
    case TileKind::Frame:
    case TileKind::Empty:
        break;
    }
    return {"khung", "khung", "frame", sorting::walls, layers::frame};
}

void addMarker(platform::Object& o, TileKind kind) {
    switch (kind) {
    case TileKind::Brick:
        o.addComponent<Brick>();
        break;
    case TileKind::Rock:
        o.addComponent<Rock>();
        break;
    case TileKind::Water:
        o.addComponent<Sea>();
        break;
    case TileKind::Forest:
        o.addComponent<Forest>();
        break;
    default:
        break;
    }
}

} // namespace

platform::Template tileTemplate(TileKind kind) {
    return [kind](platform::Object& o) {
        const TileDef def = defOf(kind);
        o.setName(def.name);
        o.setTag(def.tag);
        addMarker(o, kind);
        auto& sprite = o.addComponent<platform::SpriteRenderer>(def.sprite);
        sprite.setSortingLayer(def.sortingLayer);
        // Tiles never move: they are drawn from the cached tile layer, which a broken wall patches.
        sprite.setStatic(true);
        if (def.category) {
            platform::BoxColliderDef box;
            box.size = {MapData::tileSize, MapData::tileSize};
            box.category = *def.category;
            box.mask = def.mask;
            o.addComponent<platform::BoxCollider>(box);
        }
    };
}

} // namespace content
