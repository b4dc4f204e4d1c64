#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

#include <array>
#include <glm/glm.hpp>

namespace platform {
class Object;
}

class MapGame;

/// The ring round the base: a brick group normally, twelve rock tiles (its children) while armoured.
/// The brick group is an object of its own, not a child of the ring.
class MainHouseWall final : public platform::Component {
public:
    /// Rock tile for the sides and for above and below the base (scene).
    platform::Template rock;
    platform::Template rockHouse;
    platform::Handle<MapGame> map;
    /// The brick group of this ring.
    platform::Handle<platform::Object> _wall;
    /// Brick groups: entry 0 up to level 50, entry 1 above (scene).
    std::array<platform::Template, 2> houseWall;

    void makeBrickWall();
    void makeRockwall(glm::vec2 centrePoint);
    /// The ring goes at once with its rock tiles.
    void DestroyWall();

protected:
    void onFirstTick() override;

private:
    /// The ring has been turned to rock; one armoured before its first tick makes no brick group.
    bool rockMade_ = false;
};
