#pragma once

#include "platform/Component.h"

/// The floating "+20" of a credited gift: it rises a little and goes after `timeLive` seconds.
class GainLabel final : public platform::Component {
public:
    /// Seconds shown (template).
    float timeLive = 1.0f;
    /// How far it rises over its life, canvas units (template).
    float rise = 60.0f;

protected:
    void onFrame() override;

private:
    float age_ = 0.0f;
};
