#pragma once

#include "platform/Component.h"

/// Put on an effect that should shake the screen (the player's tank or the base blown up): when
/// first ticked it asks the scene's ScreenShake for a shake of `strength` world units for `seconds`.
class ShakeOnAppear final : public platform::Component {
public:
    float strength = 0.12f;
    float seconds = 0.4f;

protected:
    void onFirstTick() override;
};
