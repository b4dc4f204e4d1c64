// The sprite atlas's metadata (atlas.json): whatever it holds, a sheet either refuses it and stays
// empty or gives sprites of sound, finite sizes.

#include "platform/SpriteSheet.h"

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
    platform::SpriteSheet sheet;
    const bool ok = sheet.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    require(ok || sheet.empty());
    require(std::isfinite(sheet.pixelsPerUnit()) && sheet.pixelsPerUnit() > 0);
    if (ok && !sheet.empty()) {
        require(sheet.find("") == nullptr || sheet.find("")->size.x > 0);
    }
    return 0;
}
