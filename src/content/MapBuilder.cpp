#include "content/MapBuilder.h"

#include "battle/Grid.h"
#include "battle/MapGame.h"
#include "content/MapData.h"
#include "content/TileTemplates.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <array>
#include <string>

namespace content {

namespace {

MapData loadMapFile(platform::Engine& engine, const std::string& file) {
    const auto text = engine.resources().loadText("maps/" + file);
    if (!text) {
        engine.log().warn(file + ": missing; the level plays on an empty framed map");
        return MapData::framedDefault();
    }
    MapLoadResult result = loadMap(*text, file);
    for (const std::string& fault : result.faults) {
        engine.log().warn(fault);
    }
    return std::move(result.map);
}

platform::Handle<platform::Object> point(platform::Scene& scene, const MapData& map,
                                         const std::string& name) {
    const MapData::MapObject* mark = map.find(name);
    if (!mark) {
        return {};
    }
    platform::Object& o = scene.createObject(name);
    o.transform().setLocalPosition({mark->x, mark->y, 0.0f});
    return o.handle();
}

void layTiles(platform::Scene& scene, const MapData& map) {
    std::array<platform::Template, 6> templates;
    for (TileKind kind :
         {TileKind::Brick, TileKind::Rock, TileKind::Water, TileKind::Forest, TileKind::Frame}) {
        templates[static_cast<std::size_t>(kind)] = tileTemplate(kind);
    }
    for (int row = 0; row < map.height; ++row) {
        for (int col = 0; col < map.width; ++col) {
            const TileKind kind = map.at({col, row});
            if (kind == TileKind::Empty) {
                continue;
            }
            const WorldPoint at = map.cellCentre({col, row});
            scene.instantiate(templates[static_cast<std::size_t>(kind)], {glm::vec3(at.x, at.y, 0.0f)});
        }
    }
}

/// Named points beyond the spawns and the base (the guided levels' walls) stay in the scene as empty
/// objects of that name, so the guide can find them.
void namedPoints(platform::Scene& scene, const MapData& map) {
    static const std::array<std::string_view, 7> known = {"player", "bot1", "bot2", "bot3",
                                                          "bot4",   "bot5", "base"};
    for (const MapData::MapObject& mark : map.objects) {
        if (std::find(known.begin(), known.end(), mark.name) == known.end() && !mark.name.empty()) {
            scene.createObject(mark.name).transform().setLocalPosition({mark.x, mark.y, 0.0f});
        }
    }
}

} // namespace

void buildMap(platform::Scene& scene, int level) {
    buildMapFromFile(scene, "map_" + std::to_string(level) + ".tmj");
}

void buildMapFromFile(platform::Scene& scene, const std::string& file) {
    const MapData map = loadMapFile(scene.engine(), file);
    platform::Object& root = scene.createObject("Map");
    auto& game = root.addComponent<MapGame>();
    game.titleWidth = MapData::tileSize;
    game.titleHeight = MapData::tileSize;
    game.sizeWidth = map.width;
    game.sizeHeight = map.height;
    game.playerSpawnPoint = point(scene, map, "player");
    game.botSpwanPoint_1 = point(scene, map, "bot1");
    game.botSpwanPoint_2 = point(scene, map, "bot2");
    game.botSpwanPoint_3 = point(scene, map, "bot3");
    game.botSpwanPoint_4 = point(scene, map, "bot4");
    game.botSpwanPoint_5 = point(scene, map, "bot5");
    point(scene, map, "base");
    auto& grid = root.addComponent<Grid>();
    grid.mapWidth = MapData::tileSize * static_cast<float>(map.width);
    grid.mapHeight = MapData::tileSize * static_cast<float>(map.height);
    for (TileKind kind :
         {TileKind::Brick, TileKind::Rock, TileKind::Water, TileKind::Forest, TileKind::Frame}) {
        grid.tileSet.tiles.push_back(tileTemplate(kind));
    }
    grid.tile = tileTemplate(TileKind::Brick);
    namedPoints(scene, map);
    layTiles(scene, map);
}

} // namespace content
