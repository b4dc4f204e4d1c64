// One map file, from its text to the map the battle is built on: parsing, the header, tilesets and
// gids, the tile layer, the objects and their bounds, then the checker of a map that loaded.

#include "content/MapChecker.h"
#include "content/MapData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const content::MapLoadResult result = content::loadMap(text, "fuzz.tmj");
    const content::MapData& map = result.map;
    require(map.width == content::MapData::standardSize && map.height == content::MapData::standardSize);
    require(map.cells.size() == static_cast<std::size_t>(map.width * map.height));
    // Every fault names the file; a map that loads places every object on the map.
    const float half = content::MapData::tileSize * content::MapData::standardSize / 2 + 1e-3f;
    for (const auto& fault : result.faults) {
        require(fault.starts_with("fuzz.tmj: "));
    }
    for (const auto& object : map.objects) {
        require(std::isfinite(object.x) && std::isfinite(object.y));
        require(std::abs(object.x) <= half && std::abs(object.y) <= 2 * half);
    }
    if (result.faults.empty()) {
        for (const char* name : {"player", "bot1", "bot2", "bot3", "bot4", "bot5", "base"}) {
            require(map.find(name) != nullptr);
        }
        for (const auto& problem : content::checkMap(map, "fuzz.tmj")) {
            require(problem.starts_with("fuzz.tmj"));
        }
    }
    return 0;
}
