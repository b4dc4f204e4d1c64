/*
 * Checks how map files turn into MapData: the geometry between pixels, cells and world points, the
 * reading of tile ids and objects, and the handling of bad files. The load tests start from a
 * TiledText that describes a good map, change it, and pass its text to loadMap, which returns a
 * map together with a list of faults. One fault is enough for the framed default to come back in
 * place of the file's content, so tests of a good map look at the faults before they trust the
 * map.
 */
#include "TiledText.h"

#include "content/MapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using content::loadMap;
using content::MapCell;
using content::MapData;
using content::TileKind;

// A tile is 16 px or 0.24 units, and the world's origin is the middle of the 82 tiles. The map's
// edge is at 41 * 0.24 = 9.84, so the first centre is half a tile inside, at -9.72. Rows count
// downward while y points up, hence the opposite sign. Pixel (656, 1264) is tile position (41,
// 79), giving x = 0 and y = (41 - 79) * 0.24 = -9.12.
TEST(MapDataGeometry, CellCentresFollowTheWorldFormula) {
    const MapData map = MapData::framedDefault();
    EXPECT_NEAR(map.cellCentre({0, 0}).x, -9.72f, 1e-5);
    EXPECT_NEAR(map.cellCentre({0, 0}).y, 9.72f, 1e-5);
    EXPECT_NEAR(map.cellCentre({81, 81}).x, 9.72f, 1e-5);
    EXPECT_NEAR(map.cellCentre({81, 81}).y, -9.72f, 1e-5);
    EXPECT_NEAR(map.cellCentre({41, 40}).x, 0.12f, 1e-5);
    EXPECT_NEAR(map.cellCentre({41, 40}).y, 0.12f, 1e-5);
    EXPECT_NEAR(map.fromPixels(656, 1264).x, 0.0f, 1e-5);
    EXPECT_NEAR(map.fromPixels(656, 1264).y, -9.12f, 1e-5);
}

// The way from cell to world point and back must not slip into a neighbour through float rounding,
// so all 6724 cells are tried.
TEST(MapDataGeometry, EveryCellCentreLiesInItsOwnCell) {
    const MapData map = MapData::framedDefault();
    for (int row = 0; row < 82; ++row) {
        for (int col = 0; col < 82; ++col) {
            ASSERT_EQ(map.cellAt(map.cellCentre({col, row})), (MapCell{col, row})) << col << "," << row;
        }
    }
}

TEST(MapDataGeometry, EdgesAndFarPoints) {
    const MapData map = MapData::framedDefault();
    EXPECT_EQ(map.cellAt({0.0f, 0.0f}), (MapCell{41, 41})); // right of and below the centre lines
    // The map's outer top left corner counts as outside, and contains rejects it.
    EXPECT_EQ(map.cellAt({-9.84f, 9.84f}), (MapCell{-1, -1}));
    EXPECT_FALSE(map.contains(map.cellAt({-9.84f, 9.84f})));
    // Far points are held at one cell past the edge, -1 or 82. The limit matters because a float
    // such as 1e30 does not fit in an int.
    EXPECT_EQ(map.cellAt({1e30f, -1e30f}), (MapCell{82, 82}));
    // Cells outside the map read as frame, so a lookup past the edge meets a wall and needs no
    // range check of its own.
    EXPECT_EQ(map.at({-1, 5}), TileKind::Frame);
}

TEST(MapLoad, ReadsTilesAndObjectsOfAGoodMap) {
    TiledText tiled;
    tiled.tile(3, 5, 1);
    tiled.tile(4, 5, 2);
    tiled.tile(5, 5, 3);
    tiled.tile(6, 5, 4);
    tiled.point("go_gank-1", "Brick", 3, 5);
    const auto [map, faults] = loadMap(tiled.text(), "map_7.tmj");
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(map.width, 82);
    EXPECT_EQ(map.at({3, 5}), TileKind::Brick);
    EXPECT_EQ(map.at({4, 5}), TileKind::Rock);
    EXPECT_EQ(map.at({5, 5}), TileKind::Water);
    EXPECT_EQ(map.at({6, 5}), TileKind::Forest);
    EXPECT_EQ(map.at({0, 40}), TileKind::Frame);
    EXPECT_EQ(map.at({40, 40}), TileKind::Empty);
    const MapData::MapObject* wall = map.find("go_gank-1");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->type, "Brick");
    EXPECT_EQ(map.cellAt({wall->x, wall->y}), (MapCell{3, 5}));
    ASSERT_NE(map.find("base"), nullptr);
    EXPECT_NEAR(map.find("base")->y, -9.12f, 1e-5);
}

// Tiled stores flips in the top bits, lets a tileset start at any gid, and may name what a tile is.
TEST(MapLoad, GidsAreReadTheWayTiledWritesThem) {
    // The top three bits of a gid are flips and are dropped first: 0xE0000003 leaves 3, which is
    // water. What remains, less the tileset's firstgid, is the tile's id in that set, so gid 101
    // with firstgid 100 is id 1, rock.
    struct Case {
        const char* what;
        std::function<void(TiledText&)> setUp;
        std::uint64_t gid;
        TileKind kind;
    };
    const std::vector<Case> cases = {
        {"horizontal flip", [](TiledText&) {}, 0x80000001u, TileKind::Brick},
        {"all three flips", [](TiledText&) {}, 0xE0000003u, TileKind::Water},
        {"diagonal flip", [](TiledText&) {}, 0x20000004u, TileKind::Forest},
        {"firstgid 100", [](TiledText& t) { t.firstGid(100); }, 101, TileKind::Rock},
        {"tile type",
         [](TiledText& t) {
             // Id 0 is brick by its position in the set; a type written on the tile wins over
             // that.
             t.tileset()["tiles"] = {{{"id", 0}, {"type", "water"}}};
         },
         1, TileKind::Water},
        {"tile class",
         [](TiledText& t) {
             // The class is capitalised here and the type above is not, so upper and lower case
             // must not matter.
             t.tileset()["tiles"] = {{{"id", 1}, {"class", "Forest"}}};
         },
         2, TileKind::Forest},
        {"kind property",
         [](TiledText& t) {
             t.tileset()["tiles"] = {
                 {{"id", 6}, {"properties", {{{"name", "kind"}, {"type", "string"}, {"value", "rock"}}}}}};
         },
         7, TileKind::Rock},
        {"two tilesets",
         [](TiledText& t) {
             // Gid 24 belongs to the second set, which starts at 20, so it is id 4 there: the
             // frame. Counted from the first set it would be id 23.
             t.doc["tilesets"].push_back({{"firstgid", 20}, {"source", "more.tsx"}});
         },
         24, TileKind::Frame},
    };
    for (const Case& c : cases) {
        TiledText tiled;
        c.setUp(tiled);
        tiled.tile(10, 20, c.gid);
        const auto [map, faults] = loadMap(tiled.text(), "map_1.tmj");
        ASSERT_TRUE(faults.empty()) << c.what << ": " << faults.front();
        EXPECT_EQ(map.at({10, 20}), c.kind) << c.what;
    }
}

// A plain shape is placed by its top left corner, an object with a gid by its bottom left. Both
// therefore share one middle: x = 160 + 16 = 176, and y = 320 + 16 or 352 - 16 = 336. In world
// units that is (11 - 41) * 0.24 = -7.2 and (41 - 21) * 0.24 = 4.8.
TEST(MapLoad, ShapedObjectsCountFromTheirMiddle) {
    TiledText tiled;
    tiled.objects().push_back({{"name", "Rock_1"}, {"x", 160}, {"y", 320}, {"width", 32}, {"height", 32}});
    tiled.objects().push_back(
        {{"name", "Rock_2"}, {"gid", 2}, {"x", 160}, {"y", 352}, {"width", 32}, {"height", 32}});
    const auto [map, faults] = loadMap(tiled.text(), "map_2.tmj");
    ASSERT_TRUE(faults.empty()) << faults.front();
    const content::WorldPoint expected{(176.0f / 16 - 41) * 0.24f, (41 - 336.0f / 16) * 0.24f};
    for (const char* name : {"Rock_1", "Rock_2"}) {
        ASSERT_NE(map.find(name), nullptr);
        EXPECT_NEAR(map.find(name)->x, expected.x, 1e-5) << name;
        EXPECT_NEAR(map.find(name)->y, expected.y, 1e-5) << name;
    }
}

TEST(MapLoad, AnyFaultGivesTheFramedDefaultAndNamesFileAndPlace) {
    struct Case {
        const char* what;
        // Returns the text to load, so a case can either edit the good map or replace the text
        // altogether.
        std::function<std::string(TiledText&)> spoil;
        std::vector<std::string> faults;
        // Set when the listed faults are only the start of a longer list.
        bool moreFollow = false;
    };
    const std::vector<Case> cases = {
        {"not JSON",
         [](TiledText&) { return std::string("{\"width\": 82,"); },
         {"map_7.tmj: not a JSON map (not valid JSON)"}},
        {"80,000 levels of nesting",
         [](TiledText&) { return std::string(80000, '[') + std::string(80000, ']'); },
         {"map_7.tmj: not a JSON map (nested deeper than 64 levels)"}},
        {"deep nesting inside a good map",
         [](TiledText& t) {
             // Puts a new first key into the good map by dropping its opening brace. The 65
             // brackets alone pass the limit of 64, so the map is refused although everything else
             // in it is good.
             return "{\"deep\": " + std::string(65, '[') + std::string(65, ']') + "," + t.text().substr(1);
         },
         {"map_7.tmj: not a JSON map (nested deeper than 64 levels)"}},
        {"position beyond a float",
         [](TiledText& t) {
             // 1e308 is a valid double but far beyond a float, so the range has to be checked
             // before the value is narrowed. The object is then dropped, which is why the same
             // name is also reported missing.
             t.objects()[0]["x"] = 1e308;
             return t.text();
         },
         {"map_7.tmj: object \"player\" lies outside the map (x 1e+308, y 1256, width 0, height 0)",
          "map_7.tmj: missing object \"player\""}},
        {"size beyond the map",
         [](TiledText& t) {
             t.objects()[6]["width"] = 1e308;
             return t.text();
         },
         {"map_7.tmj: object \"base\" lies outside the map (x 656, y 1264, width 1e+308, height 0)",
          "map_7.tmj: missing object \"base\""}},
        {"negative position",
         [](TiledText& t) {
             t.objects()[1]["y"] = -0.5;
             return t.text();
         },
         {"map_7.tmj: object \"bot1\" lies outside the map (x 72, y -0.5, width 0, height 0)",
          "map_7.tmj: missing object \"bot1\""}},
        {"unknown tile",
         [](TiledText& t) {
             t.tile(3, 5, 9);
             return t.text();
         },
         {"map_7.tmj: unknown tile id 9 at col 3 row 5"}},
        {"unknown tile with flip bits",
         [](TiledText& t) {
             // The fault names id 9, without the flip bit, which is the number a mapper can find
             // in the tileset.
             t.tile(3, 5, 0x80000009u);
             return t.text();
         },
         {"map_7.tmj: unknown tile id 9 at col 3 row 5"}},
        {"gid below firstgid",
         [](TiledText& t) {
             t.firstGid(10);
             // Gid 4 lies below the only tileset's first gid, 10, so it belongs to no set and is
             // reported as it stands.
             t.tile(3, 5, 4);
             return t.text();
         },
         {"map_7.tmj: unknown tile id 4 at col 3 row 5"}},
        {"tile not a number",
         [](TiledText& t) {
             // Tiles are stored row by row, so index 82 + 2 is row 1, col 2. A number written as a
             // string is refused, not converted.
             t.data()[82 + 2] = "1";
             return t.text();
         },
         {"map_7.tmj: bad tile value 1 at col 2 row 1"}},
        {"negative tile",
         [](TiledText& t) {
             t.data()[82 + 2] = -1;
             return t.text();
         },
         {"map_7.tmj: bad tile value -1 at col 2 row 1"}},
        {"wrong size",
         [](TiledText& t) {
             // Only the size is reported: the layer still holds 6724 tiles, but no second fault
             // about their number may follow.
             t.doc["width"] = 80;
             return t.text();
         },
         {"map_7.tmj: size 80x82, expected 82x82"}},
        {"big tiles",
         [](TiledText& t) {
             t.doc["tilewidth"] = 32;
             t.doc["tileheight"] = 32;
             return t.text();
         },
         {"map_7.tmj: tiles of 32x32 px, expected 16x16"}},
        {"infinite",
         [](TiledText& t) {
             t.doc["infinite"] = true;
             return t.text();
         },
         {"map_7.tmj: an infinite map; save it with a fixed size"}},
        {"isometric",
         [](TiledText& t) {
             t.doc["orientation"] = "isometric";
             return t.text();
         },
         {"map_7.tmj: orientation \"isometric\", expected orthogonal"}},
        {"base64 data",
         [](TiledText& t) {
             t.data() = "AAAAAA==";
             t.doc["layers"][0]["encoding"] = "base64";
             return t.text();
         },
         {"map_7.tmj: tile layer data is not a plain array; save the layer as CSV"}},
        {"short data",
         [](TiledText& t) {
             // One tile fewer than 82 * 82 = 6724.
             t.data().erase(t.data().size() - 1);
             return t.text();
         },
         {"map_7.tmj: tile layer has 6723 tiles, expected 6724"}},
        {"no tile layer",
         [](TiledText& t) {
             t.doc["layers"][0]["name"] = "ground";
             return t.text();
         },
         {"map_7.tmj: no tile layer named \"tiles\""}},
        {"no tileset",
         [](TiledText& t) {
             t.doc["tilesets"] = nlohmann::ordered_json::array();
             return t.text();
         },
         {"map_7.tmj: no tileset", "map_7.tmj: unknown tile id 5 at col 0 row 0"},
         true},
        {"missing spawn and base",
         [](TiledText& t) {
             // The later entry goes first; erasing index 3 before it would move the base from 6 to
             // 5.
             t.objects().erase(6);
             t.objects().erase(3);
             return t.text();
         },
         {"map_7.tmj: missing object \"bot3\"", "map_7.tmj: missing object \"base\""}},
        {"spawn twice",
         [](TiledText& t) {
             t.point("bot1", "bot", 10, 10);
             return t.text();
         },
         {"map_7.tmj: object \"bot1\" appears 2 times"}},
        {"object without position",
         [](TiledText& t) {
             t.objects()[0].erase("y");
             return t.text();
         },
         {"map_7.tmj: object \"player\" has no position", "map_7.tmj: missing object \"player\""}},
    };
    const MapData fallback = MapData::framedDefault();
    for (const Case& c : cases) {
        TiledText tiled;
        const auto [map, faults] = loadMap(c.spoil(tiled), "map_7.tmj");
        // Without a tileset every frame tile is unknown too; the first lines are what matters.
        const std::size_t shown = c.moreFollow ? std::min(faults.size(), c.faults.size()) : faults.size();
        EXPECT_EQ(std::vector<std::string>(faults.begin(), faults.begin() + static_cast<long>(shown)),
                  c.faults)
            << c.what;
        // Works in both directions: a case with moreFollow must have further faults, and any other
        // case must have none beyond its list.
        EXPECT_EQ(c.moreFollow, faults.size() > c.faults.size()) << c.what;
        // The map that comes back is the default as a whole; no tile of the damaged file may
        // remain in it.
        EXPECT_EQ(map.cells, fallback.cells) << c.what;
        EXPECT_EQ(map.objects.size(), fallback.objects.size()) << c.what;
    }
}

// Row 1 gets 80 unknown tiles. The first 8 are listed one by one and the last line counts the
// other 72, so there are 9 faults in all.
TEST(MapLoad, ABadFileSaysEnoughWithoutListingEveryTile) {
    TiledText tiled;
    for (int col = 1; col <= 80; ++col) {
        tiled.tile(col, 1, 77);
    }
    const auto [map, faults] = loadMap(tiled.text(), "map_9.tmj");
    // Ends the test on a wrong count, since front and back must not be called on an empty list.
    ASSERT_EQ(faults.size(), 9u);
    EXPECT_EQ(faults.front(), "map_9.tmj: unknown tile id 77 at col 1 row 1");
    EXPECT_EQ(faults.back(), "map_9.tmj: and 72 more bad tiles");
}

// The default has to hold every object that loadMap demands of a file, because a game goes on with
// it after a failed load.
TEST(MapLoad, TheFallbackIsAPlayableFramedMap) {
    const MapData map = MapData::framedDefault();
    for (const char* name : {"player", "bot1", "bot2", "bot3", "bot4", "bot5", "base"}) {
        ASSERT_NE(map.find(name), nullptr) << name;
    }
    EXPECT_EQ(map.at({0, 0}), TileKind::Frame);
    EXPECT_EQ(map.at({81, 40}), TileKind::Frame);
    EXPECT_EQ(map.at({1, 1}), TileKind::Empty);
}

} // namespace
