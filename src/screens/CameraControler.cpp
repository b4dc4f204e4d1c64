/*
 * Looks up the tank and the map by type, once, and keeps handles.
 */
#include "screens/CameraControler.h"

#include "battle/MapGame.h"
#include "combat/Player.h"
#include "platform/Scene.h"

void CameraControler::onFirstTick() {
    player = platform::handleOf(scene().findObjectOfType<Player>());
    map = platform::handleOf(scene().findObjectOfType<MapGame>());
}
