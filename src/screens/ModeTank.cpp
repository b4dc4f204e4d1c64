/*
 * Asks the shop for a redraw only while its instance exists.
 */
#include "screens/ModeTank.h"

#include "shop/Upgade.h"

void ModeTank::onEnable() {
    if (Upgade::instance) {
        Upgade::instance->aniPlayer();
    }
}
