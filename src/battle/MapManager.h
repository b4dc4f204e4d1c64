#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Text;
}

/// The level-number read-out on the battle screen.
class MapManager final : public platform::Component {
public:
    platform::Handle<platform::Text> text;
    int mapNum = 1;
    /// Characters the read-out's box holds (scene); a number that needs more shows as "?", so a
    /// level outside the game never runs off the screen.
    int widest = 3;

    void SetMapNum(int num);

protected:
    void onFirstTick() override;
};
