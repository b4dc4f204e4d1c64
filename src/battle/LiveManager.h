#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Text;
}

/// The lives read-out on the battle screen; blinks when the number changes.
class LiveManager final : public platform::Component {
public:
    platform::Handle<platform::Text> text;
    int liveNum = 3;
    /// Frame time a blink lasts in total, summed once per toggle.
    float timeFlip = 0.2f;
    float timeFlipCounter = 0.0f;
    bool isRender = false;

    void SetLiveNum(int num);
    /// Starts a blink: a toggle after 0.1 s, then every 0.2 s, until the summed frame times reach
    /// `timeFlip`.
    void Flip();
    void flip();

protected:
    void onFirstTick() override;

private:
    void show(bool visible);
};
