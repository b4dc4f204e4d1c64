/*
 * Runs two copies of one map through the same loader and compares the results. Both must load
 * without faults before their cells and objects are compared, and the saved copy must also pass
 * the map checker. Only object positions are compared as floats with tolerance; names, types and
 * cells must be equal.
 */
#include "content/MapChecker.h"
#include "content/MapData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// fixtures/map_2_tiled.tmj is assets/maps/map_2.tmj opened and saved again by Tiled 1.8
// (`tiled --export-map`), so a map edited by hand still loads the same.
TEST(TiledRoundTrip, AMapSavedByTiledLoadsLikeTheGeneratedOne) {
    const std::filesystem::path fixture = std::filesystem::path(__FILE__).parent_path() / "fixtures";
    // Without this variable the generated map is looked up under the working directory, while the
    // fixture is always found beside this source file.
    const char* assets = std::getenv("BRICKFORT_ASSETS");
    const std::filesystem::path generated =
        std::filesystem::path(assets ? assets : "assets") / "maps/map_2.tmj";
    const auto saved = content::loadMap(readFile(fixture / "map_2_tiled.tmj"), "map_2_tiled.tmj");
    const auto original = content::loadMap(readFile(generated), "map_2.tmj");
    ASSERT_EQ(saved.faults, std::vector<std::string>{});
    ASSERT_EQ(original.faults, std::vector<std::string>{});
    EXPECT_EQ(content::checkMap(saved.map, "map_2_tiled.tmj"), std::vector<std::string>{});
    EXPECT_EQ(saved.map.cells, original.map.cells);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(saved.map.objects.size(), original.map.objects.size());
    for (std::size_t i = 0; i < saved.map.objects.size(); ++i) {
        const auto& a = saved.map.objects[i];
        const auto& b = original.map.objects[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.type, b.type);
        EXPECT_FLOAT_EQ(a.x, b.x) << a.name;
        EXPECT_FLOAT_EQ(a.y, b.y) << a.name;
    }
}

} // namespace
