#pragma once

#include "platform/Contact.h"

class Player;
class SoundManager;

/// What the player's shots and blasts do to a wall they touch: brick always breaks, rock only from
/// tank level 4 on, and the break is heard. True when a wall broke.
bool breakWallHit(const platform::Contact& contact, const Player* player, SoundManager* soundManager);
