#pragma once

#include "platform/Component.h"

#include <string>

/// The smoothed frame time and rate, drawn over everything at the top left.
class FPSDisplay final : public platform::Component {
public:
    /// Smoothed scaled frame time, seconds.
    float deltaTime = 0.0f;

    /// "16.7 ms (60 fps)" for the current smoothed value.
    std::string readout() const;

protected:
    void onFrame() override;
};
