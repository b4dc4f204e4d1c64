#pragma once

#include "autoplay/DemoSettings.h"
#include "platform/Component.h"

namespace platform {
class Input;
}

namespace autoplay {

class KeyHands;

/// The title's attract mode: after `idleSeconds` without a key, a controller button or a touch, a
/// demo battle starts on a random level with the computer player at the controls (`DemoPlayer`).
class AttractMode final : public platform::Component {
public:
    float idleSeconds = 20.0f; ///< seconds of quiet before the demo, counted while the title runs
    int lastLevel = 95;        ///< levels drawn from 1..lastLevel
    /// How the demos look and end; each draws its own level.
    DemoSettings demo;

    /// Seconds the title has been left alone.
    float idle() const { return idle_; }
    /// True when this frame carries something a person did: a key or controller button went down,
    /// the stick was pushed, or a finger touched; with `ownKeys`, keys the computer player pressed
    /// do not count, but a press of a key it holds does.
    static bool personActed(const platform::Input& input, const KeyHands* ownKeys);

protected:
    void onFrame() override;

private:
    void startDemo();
    float idle_ = 0.0f;
    bool started_ = false;
};

} // namespace autoplay
