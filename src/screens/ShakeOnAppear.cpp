/*
 * Passes its two settings to the scene's shaker once; without one, nothing happens.
 */
#include "screens/ShakeOnAppear.h"

#include "platform/Scene.h"
#include "screens/ScreenShake.h"

void ShakeOnAppear::onFirstTick() {
    if (ScreenShake* shake = scene().findObjectOfType<ScreenShake>()) {
        shake->shake(strength, seconds);
    }
}
