#include "combat/KeyboardPilot.h"

#include "combat/Player.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"

void KeyboardPilot::onFirstTick() {
    player = platform::handleOf(scene().findObjectOfType<Player>());
}

// Keys carry no run count of pad events (0): a tap shorter than 0.07 s only turns the tank.
void KeyboardPilot::onFrame() {
    Player* tank = player.get();
    if (!tank) {
        return;
    }
    const platform::Input& in = engine().input();
    const bool up = in.key("Up");
    const bool down = in.key("Down");
    const bool left = in.key("Left");
    const bool right = in.key("Right");
    if (!(up || down || left || right)) {
        time = 0.0f;
    } else {
        time += engine().time().deltaTime();
    }
    if (up) {
        tank->moveUp(time, 0);
    }
    if (down) {
        tank->moveDown(time, 0);
    }
    if (left) {
        tank->moveLeft(time, 0);
    }
    if (right) {
        tank->moveRight(time, 0);
    }
    // Only changes of the key touch the flag, so a fire button elsewhere is not overruled.
    if (in.keyDown("Space")) {
        tank->isFire = true;
    }
    if (in.keyUp("Space")) {
        tank->isFire = false;
    }
}
