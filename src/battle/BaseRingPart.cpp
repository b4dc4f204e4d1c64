/*
 * Relays a bullet's struck message to the current base; without one, nothing happens.
 */
#include "battle/BaseRingPart.h"

#include "battle/MainHouse.h"
#include "combat/BotBullet.h"

void BaseRingPart::onCreate() {
    handleMessage(BotBullet::struckMessage, [] {
        if (MainHouse* house = MainHouse::instance.get()) {
            house->RingHit();
        }
    });
}
