#include "controls/ControlKeys.h"

#include "controls/Controller.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"

#include <string>

void ControlKeys::onFrame() {
    if (!Controller::instance) {
        return;
    }
    checkPause();
    checkPadLost();
    const bool paused = engine().time().timeScale() <= 0.0f;
    checkFire(paused);
    if (!paused) {
        checkItems();
    }
}

// The pause key toggles the pause panel as its button does; a continue offer also stops time, and a
// key must not skip it.
void ControlKeys::checkPause() {
    const platform::Input& in = engine().input();
    if (!(in.keyDown("Escape") || in.keyDown("P") || in.padDown(platform::PadButton::Start))) {
        return;
    }
    Controller& panel = *Controller::instance;
    if (panel.openPausePanel() != nullptr || engine().time().timeScale() > 0.0f) {
        panel.OnPause();
    }
}

// A player whose controller came out can neither steer nor pause: the battle waits for them.
void ControlKeys::checkPadLost() {
    if (engine().input().padInUseLost() && engine().time().timeScale() > 0.0f) {
        Controller::instance->OnPause();
    }
}

// Only changes of the keys touch the fire flag, so the on-screen button is never overruled; a
// release is taken even during a pause, so the tank does not fire on by itself afterwards.
void ControlKeys::checkFire(bool paused) {
    const platform::Input& in = engine().input();
    // A tap between two frames counts as held for one frame, so it still fires.
    const bool held = in.keyPressed("Space") || in.keyPressed("Z") || in.padPressed(platform::PadButton::A);
    if (held && !firing_ && !paused) {
        firing_ = true;
        Controller::instance->OnFire();
    } else if (!held && firing_) {
        firing_ = false;
        Controller::instance->OnFireRelease();
    }
}

void ControlKeys::checkItems() {
    const platform::Input& in = engine().input();
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        if (in.keyDown(std::to_string(i + 1)) && itemButtons[i]) {
            // A click selects the button first, as a finger would, so the panel knows the item.
            itemButtons[i]->click();
        }
    }
}
