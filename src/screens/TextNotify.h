#pragma once

#include "platform/Component.h"

/// A text notice that hides itself after a second of play.
/// Show it by showing its object; it counts scaled time, so it stays up through a pause.
class TextNotify final : public platform::Component {
public:
    /// Seconds shown so far.
    float time = 0.0f;

    static constexpr float shownSeconds = 1.0f;

protected:
    void onFrame() override;
};
