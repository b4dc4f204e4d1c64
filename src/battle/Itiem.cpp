/*
 * Runs one reusable item by moving it on and off the map. A Gen call draws a position and a code,
 * and the code sets the picture, the lifetime and later the effect. Contact with the player parks
 * the item and passes the effect to the battle manager, while the frame step parks it when a
 * running lifetime ends.
 */
#include "battle/Itiem.h"

#include "combat/BattleManager.h"
#include "combat/Player.h"
#include "combat/SoundManager.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace {
constexpr int pointsForItem = 500;
constexpr int coinsForItem = 5;
constexpr int lastCode = 11;
} // namespace

// Codes up to 8 share a kind in pairs, so an even draw over 1..11 gives each of the first four
// kinds 2 chances in 11 and the others 1. Code 7 gives (7 + 1) / 2 = 4, code 9 gives 9 - 4 = 5.
int Itiem::kindOf(int code) {
    if (code <= 8) {
        return (code + 1) / 2; // 1, 2 star; 3, 4 helmet; 5, 6 tank; 7, 8 spade
    }
    return code - 4; // 9 grenade, 10 timer, 11 coin
}

float Itiem::lifetimeOf(int code) {
    return code == 1 || code == 2 || code == 9 ? 8.0f : 10.0f;
}

void Itiem::onCreate() {
    anim = platform::handleOf(object().getComponent<platform::Animator>());
}

void Itiem::onFirstTick() {
    BattleManager::find(gameManager, scene());
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
}

void Itiem::placeRandomly() {
    platform::Random& random = engine().random();
    float x = random.range(-range_x, range_x);
    const float y = random.range(-range_y, range_y);
    if (const Player* player = scene().findObjectOfType<Player>()) {
        const glm::vec2 at = player->transform().position2();
        // Only an exact match with the tank's position is drawn again; a spot merely close to it
        // stands.
        if (x == at.x && y == at.y) {
            x = random.range(-range_x, range_x) + 0.5f;
        }
    }
    transform().setPosition2(glm::vec2(x, y));
}

// Sets the lifetime's length but does not start it: `GenRandomPosAndType` resets the counter and
// sets `isAvaiable` itself, and the guide's variant leaves both alone.
void Itiem::setCode(int code) {
    itimeCode = code;
    if (anim) {
        anim->setInteger("itiemCode", kindOf(code));
    }
    timeLive = lifetimeOf(code);
}

void Itiem::GenRandomPosAndType() {
    timeLiveCounter = 0.0f;
    isAvaiable = true;
    placeRandomly();
    // The integer range leaves out its upper bound, so the + 1 is what makes code 11 possible.
    setCode(engine().random().range(1, lastCode + 1));
}

void Itiem::GenRandomPosAndTypeLevel2() {
    // No lifetime starts here: the guide's item stays until it is taken.
    placeRandomly();
    const int level = SaveStore(engine().prefs()).getInt(SaveKeys::levelPicked, 0);
    platform::Random& random = engine().random();
    // A stored level below 11, or none, keeps the star. Levels 11 and 12 give grenade or helmet,
    // 13 gives timer or tank, and from 14 on any code can come.
    int code = 1;
    if (level == 11 || level == 12) {
        code = random.range(0, 2) == 0 ? 9 : 3;
    } else if (level == 13) {
        code = random.range(0, 2) == 0 ? 10 : 5;
    } else if (level >= 14) {
        code = random.range(1, lastCode + 1);
    }
    setCode(code);
}

void Itiem::DestroyAfterTime() {
    transform().setPosition2(glm::vec2(parkedAt, parkedAt));
}

bool Itiem::isParked() const {
    const glm::vec2 at = transform().position2();
    return at.x == parkedAt && at.y == parkedAt;
}

void Itiem::onFrame() {
    if (!isAvaiable) {
        return;
    }
    timeLiveCounter += time().deltaTime();
    if (timeLiveCounter >= timeLive) {
        isAvaiable = false;
        DestroyAfterTime();
    }
}

void Itiem::onTriggerBegin(const platform::Contact& contact) {
    if (contact.otherTag != "Player") {
        return;
    }
    const platform::Object* taker = contact.other.get();
    // Both positions must be read before the item is parked: without a taker object the item's own
    // place is used, and after parking that would be (-1000, -1000).
    const glm::vec2 at = taker != nullptr ? taker->transform().position2() : transform().position2();
    DestroyAfterTime();
    takeEffect(itimeCode, at);
    if (soundManager) {
        soundManager->PlayGetItiemSound();
    }
}

void Itiem::takeEffect(int code, glm::vec2 at) {
    BattleManager* manager = BattleManager::find(gameManager, scene());
    if (manager == nullptr) {
        return;
    }
    switch (kindOf(code)) {
    case 1:
        manager->UpgatePlayer();
        break;
    case 2:
        manager->TurnPlayerShieldOn();
        break;
    case 3:
        manager->AddPlayerLive();
        break;
    case 4:
        manager->BuildMainHouse();
        break;
    case 5:
        manager->DestroyAllBot();
        break;
    case 6:
        manager->ClockAllBot();
        break;
    case 7:
        // Coins replace the points, hence the return: kinds 1 to 6 break out of the switch to earn
        // 500 points, while a coin gives 5 coins and an unknown kind gives nothing.
        manager->AddCoin(coinsForItem, at);
        return;
    default:
        return;
    }
    manager->AddPoint(pointsForItem, at);
}
