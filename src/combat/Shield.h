#pragma once

#include "platform/Component.h"

/// The shield bubble laid over the player's tank: it counts its own lifetime down and removes itself.
class Shield final : public platform::Component {
public:
    /// Lifetime given to this bubble and the time it has left, seconds.
    float timeLive = 3.0f;
    float timeLiveCounter = 3.0f;
    /// The countdown runs only while true.
    bool isTurnOn = false;

    /// Starts the countdown from `timeShieldLive` seconds.
    void createShield(float timeShieldLive);

protected:
    void onFrame() override;
};
