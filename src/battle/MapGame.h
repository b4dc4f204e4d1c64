#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Object;
}

/// The map of a level scene: its tile size, its size in tiles and its spawn points. The object's own
/// position is the map's centre.
class MapGame final : public platform::Component {
public:
    float titleWidth = 0.24f;  ///< world units of one tile; the base's rock ring is laid out in it
    float titleHeight = 0.24f; ///< world units
    platform::Handle<platform::Object> playerSpawnPoint;
    platform::Handle<platform::Object> botSpwanPoint_1;
    platform::Handle<platform::Object> botSpwanPoint_2;
    platform::Handle<platform::Object> botSpwanPoint_3;
    platform::Handle<platform::Object> botSpwanPoint_4;
    platform::Handle<platform::Object> botSpwanPoint_5;
    int sizeWidth = 82;  ///< tiles
    int sizeHeight = 82; ///< tiles
};
