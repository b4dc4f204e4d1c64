#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

class Player;

/// A stand-in for the battle controls until the control panel exists: the arrow keys drive the
/// player's tank through its own moves and Space holds its fire flag, the way the controls will.
/// Kept deliberately tiny; the control panel replaces it.
class KeyboardPilot final : public platform::Component {
public:
    platform::Handle<Player> player;
    /// How long an arrow has been held, seconds; 0 once none is held.
    float time = 0.0f;

protected:
    void onFirstTick() override;
    void onFrame() override;
};
