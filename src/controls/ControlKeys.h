#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <array>

namespace platform {
class Button;
}

/// The desktop and game-controller side of the control panel: Space, Z or A fires; Escape, P or Start
/// pauses and, while the pause panel it opened is up, resumes; keys 1 to 6 press the item buttons.
/// It works through the control panel's own operations, so keys and touches behave alike. Pulling
/// out the controller in use pauses the battle, as a phone's pause does when the player looks away.
class ControlKeys final : public platform::Component {
public:
    /// The item buttons in the order of keys 1 to 6 (scene).
    std::array<platform::Handle<platform::Button>, 6> itemButtons;

protected:
    void onFrame() override;

private:
    void checkPause();
    void checkPadLost();
    void checkFire(bool paused);
    void checkItems();

    bool firing_ = false;
};
