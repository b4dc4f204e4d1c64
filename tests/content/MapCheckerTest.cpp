/*
 * Runs checkMap over the real level maps, which must give no faults, and over a sound default map
 * damaged in one way per case, which must give exactly the listed faults. Real maps pass through
 * readFile and loadMap first; the damaged ones are edited in memory with fill, move or set, so no
 * file is involved. Between them the cases fix the checker's rules: a closed frame, free spawns
 * and base area, objects on the grid, and a way to the base wide enough for a tank.
 */
#include "content/MapChecker.h"
#include "content/MapData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

using content::checkMap;
using content::loadMap;
using content::MapCell;
using content::MapData;
using content::TileKind;

// A file that can't be opened gives an empty string, not an error, so callers have to test for
// that themselves.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path mapsDir() {
    const char* assets = std::getenv("BRICKFORT_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "maps";
}

// Both corners are included, and each pair is column first, then row: (20, 40) to (21, 40) sets
// two tiles.
void fill(MapData& map, int col0, int row0, int col1, int row1, TileKind kind) {
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            map.set({col, row}, kind);
        }
    }
}

// Offsets are in world units, where a tile is 0.24 wide and y points up, so a positive dy moves
// the object toward row 0. An unknown name changes nothing.
void move(MapData& map, const char* name, float dx, float dy) {
    for (MapData::MapObject& object : map.objects) {
        if (object.name == name) {
            object.x += dx;
            object.y += dy;
        }
    }
}

// The order of the lines matters, because the fault lists are compared element by element.
std::vector<std::string> noWay(std::initializer_list<const char*> lines) {
    return {lines.begin(), lines.end()};
}

TEST(MapChecker, EveryLevelMapLoadsAndIsPlayable) {
    std::set<std::vector<TileKind>> layouts;
    std::vector<std::string> names;
    for (int level = 1; level <= 95; ++level) {
        names.push_back("map_" + std::to_string(level) + ".tmj");
    }
    names.push_back("map_endless.tmj"); // the endless battle's own map
    for (const std::string& name : names) {
        const std::string text = readFile(mapsDir() / name);
        // An empty text means the file was not found; stopping here gives that reason instead of a
        // parse fault.
        ASSERT_FALSE(text.empty()) << name << " not found in " << mapsDir();
        const auto [map, faults] = loadMap(text, name);
        // This check has to stand beside checkMap: a map that fails to load is replaced by the
        // framed default, which would pass checkMap without a fault.
        EXPECT_EQ(faults, std::vector<std::string>{}) << name;
        EXPECT_EQ(checkMap(map, name), std::vector<std::string>{});
        layouts.insert(map.cells);
    }
    // The set keeps equal cell lists once, so 96 names must leave 96 layouts. Only tiles are
    // compared; two maps that differ just in their objects still count as the same.
    EXPECT_EQ(layouts.size(), names.size()) << "two maps share a layout";
}

// The guide walks the walls in the order of their numbers: each must name a wall of its kind, and
// the numbers must run 1, 2, 3, … without a hole, or the guide never shows.
TEST(MapChecker, TutorialLevelsNameTheirWallsInOrder) {
    const std::pair<int, std::pair<const char*, TileKind>> guided[] = {{1, {"go_gank-", TileKind::Brick}},
                                                                       {2, {"Rock_", TileKind::Rock}}};
    for (const auto& [level, wall] : guided) {
        const auto& [prefix, kind] = wall;
        const std::string name = "map_" + std::to_string(level) + ".tmj";
        const MapData map = loadMap(readFile(mapsDir() / name), name).map;
        int count = 0;
        // Counts up from 1 and stops at the first number that has no object.
        while (const MapData::MapObject* object = map.find(prefix + std::to_string(count + 1))) {
            EXPECT_EQ(map.at(map.cellAt({object->x, object->y})), kind) << object->name;
            ++count;
        }
        EXPECT_GE(count, 4) << name;
        int named = 0;
        for (const MapData::MapObject& object : map.objects) {
            // rfind with position 0 matches only at the start of the name, and the bool adds 0 or
            // 1. With walls 1, 2 and 4 the loop above stops at count 2 while named reaches 3, so
            // the hole shows.
            named += object.name.rfind(prefix, 0) == 0;
        }
        EXPECT_EQ(named, count) << name << ": a number is missing";
    }
}

TEST(MapChecker, FindsEveryKindOfFaultAndNamesTheCell) {
    struct Case {
        const char* what;
        std::function<void(MapData&)> spoil;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"sound", [](MapData&) {}, {}},
        {"frame open",
         [](MapData& m) {
             m.set({0, 40}, TileKind::Empty);
         },
         {"f.tmj: frame open at col 0 row 40 (nothing)"}},
        {"frame turned to brick",
         [](MapData& m) {
             m.set({50, 81}, TileKind::Brick);
         },
         {"f.tmj: frame open at col 50 row 81 (brick)"}},
        {"frame inside",
         [](MapData& m) {
             m.set({40, 40}, TileKind::Frame);
         },
         {"f.tmj: frame tile inside the map at col 40 row 40"}},
        {"enemy spawn under brick",
         [](MapData& m) {
             // The spawn is reported at col 40 row 2, yet a tile at col 41 row 3 blocks it: a tank
             // covers more than the one cell its position falls in. A full row 4 is already clear
             // of it, as a later case shows.
             m.set({41, 3}, TileKind::Brick);
         },
         {"f.tmj: spawn \"bot3\" is not free: brick at col 41 row 3"}},
        {"player spawn under forest",
         [](MapData& m) {
             m.set({31, 77}, TileKind::Forest);
         },
         {"f.tmj: spawn \"player\" is not free: forest at col 31 row 77"}},
        {"next to a spawn is fine", [](MapData& m) { fill(m, 1, 4, 80, 4, TileKind::Brick); }, {}},
        {"base area corner",
         [](MapData& m) {
             // This tile and the one at col 46 row 80 are opposite corners of the base area, both
             // included: 12 columns by 5 rows.
             m.set({35, 76}, TileKind::Rock);
         },
         {"f.tmj: base area is not free: rock at col 35 row 76"}},
        {"base area far corner",
         [](MapData& m) {
             m.set({46, 80}, TileKind::Water);
         },
         {"f.tmj: base area is not free: water at col 46 row 80"}},
        {"next to the base area is fine", [](MapData& m) { fill(m, 34, 75, 47, 75, TileKind::Rock); }, {}},
        {"rock across the map", [](MapData& m) { fill(m, 1, 40, 80, 41, TileKind::Rock); },
         noWay({"f.tmj: \"bot1\" at col 4 row 2 has no way to the base for a tank",
                "f.tmj: \"bot2\" at col 21 row 2 has no way to the base for a tank",
                "f.tmj: \"bot3\" at col 40 row 2 has no way to the base for a tank",
                "f.tmj: \"bot4\" at col 60 row 2 has no way to the base for a tank",
                "f.tmj: \"bot5\" at col 77 row 2 has no way to the base for a tank"})},
        {"water with a one-tile gap",
         [](MapData& m) {
             // A gap of one tile is too narrow for a tank, so all five enemies are cut off. The
             // next case widens it to columns 20 and 21, and every fault goes away.
             fill(m, 1, 40, 80, 40, TileKind::Water);
             m.set({20, 40}, TileKind::Empty);
         },
         noWay({"f.tmj: \"bot1\" at col 4 row 2 has no way to the base for a tank",
                "f.tmj: \"bot2\" at col 21 row 2 has no way to the base for a tank",
                "f.tmj: \"bot3\" at col 40 row 2 has no way to the base for a tank",
                "f.tmj: \"bot4\" at col 60 row 2 has no way to the base for a tank",
                "f.tmj: \"bot5\" at col 77 row 2 has no way to the base for a tank"})},
        {"water with a two-tile gap",
         [](MapData& m) {
             fill(m, 1, 40, 80, 40, TileKind::Water);
             fill(m, 20, 40, 21, 40, TileKind::Empty);
         },
         {}},
        {"brick can be shot through", [](MapData& m) { fill(m, 1, 40, 80, 45, TileKind::Brick); }, {}},
        {"forest can be driven through", [](MapData& m) { fill(m, 1, 40, 80, 45, TileKind::Forest); }, {}},
        {"one spawn walled in",
         [](MapData& m) {
             // Three walls and the frame in row 0 close a pocket around bot4, columns 57 to 63 and
             // rows 1 to 5. The other spawns keep their way, so only one fault is expected.
             fill(m, 56, 1, 56, 6, TileKind::Rock);
             fill(m, 56, 6, 64, 6, TileKind::Rock);
             fill(m, 64, 1, 64, 6, TileKind::Rock);
         },
         {"f.tmj: \"bot4\" at col 60 row 2 has no way to the base for a tank"}},
        {"spawn off the grid",
         [](MapData& m) { move(m, "bot1", 0.05f, 0.0f); },
         {"f.tmj: \"bot1\" at col 4 row 2 is off the tile grid"}},
        {"spawn on a tile corner is on the grid", [](MapData& m) { move(m, "bot1", 0.12f, -0.12f); }, {}},
        {"spawn outside the map",
         [](MapData& m) { move(m, "bot2", 0.0f, 2.4f); },
         {"f.tmj: \"bot2\" at col 21 row -1 is outside the map"}},
        {"missing spawn",
         [](MapData& m) { std::erase_if(m.objects, [](const auto& o) { return o.name == "bot4"; }); },
         {"f.tmj: missing object \"bot4\""}},
        {"missing base",
         [](MapData& m) { std::erase_if(m.objects, [](const auto& o) { return o.name == "base"; }); },
         {"f.tmj: missing object \"base\""}},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh default map, so the damage of one never reaches the next.
        MapData map = MapData::framedDefault();
        c.spoil(map);
        // Whole lists are compared, so an extra fault, a missing one or a different order fails
        // the case.
        EXPECT_EQ(checkMap(map, "f.tmj"), c.faults) << c.what;
    }
}

// The size is set but there are no cells and no objects. The checker must stop at the missing
// tiles and not go on to read cells or list each missing object.
TEST(MapChecker, MapsWithoutTilesAreOneFault) {
    MapData map;
    map.width = 82;
    map.height = 82;
    EXPECT_EQ(checkMap(map, "f.tmj"), std::vector<std::string>{"f.tmj: no tiles to check (82x82)"});
}

} // namespace
