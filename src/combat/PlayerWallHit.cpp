/*
 * Decides whether a touched wall gives way, removes it and sounds the break; the result lets the
 * caller tell a broken wall from one that held.
 */
#include "combat/PlayerWallHit.h"

#include "combat/Player.h"
#include "combat/SoundManager.h"
#include "platform/Object.h"

namespace {
// From this tank level on the player's shots and blasts break rock.
constexpr int rockBreakingLevel = 4;
} // namespace

bool breakWallHit(const platform::Contact& contact, const Player* player, SoundManager* soundManager) {
    platform::Object* other = contact.other.get();
    const std::string& tag = contact.otherTag;
    // A null player counts as too weak for rock, while brick still breaks.
    const bool breaksRock = player && player->tankLevel >= rockBreakingLevel;
    if (!other || !(tag == "Brick" || (tag == "Rock" && breaksRock))) {
        return false;
    }
    other->destroy();
    if (soundManager) {
        soundManager->PlayObjectShootedSound();
    }
    return true;
}
