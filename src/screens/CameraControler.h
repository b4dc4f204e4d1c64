#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

class Player;
class MapGame;

/// Knows the player's tank and the map the camera shows; found on the first tick.
class CameraControler final : public platform::Component {
public:
    platform::Handle<Player> player;
    platform::Handle<MapGame> map;
    bool isFollow = true;

protected:
    void onFirstTick() override;
};
