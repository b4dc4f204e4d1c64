#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <glm/glm.hpp>

namespace platform {
class Animator;
}

class BattleManager;
class SoundManager;

/// The battle's one power-up item: parked far outside the map, placed with a random kind when an
/// item carrier is first hit, taken by the player's tank or parked again when its lifetime ends.
class Itiem final : public platform::Component {
public:
    /// Where it is parked: out of sight and out of reach.
    static constexpr float parkedAt = -1000.0f;

    /// Placement rectangle round the world origin, half sizes in world units.
    float range_x = 1.8f;
    float range_y = 2.0f;
    /// 1..11; the kind shown ("itiemCode" 1..7) follows from it.
    int itimeCode = 1;
    float timeLive = 5.0f;
    float timeLiveCounter = 0.0f;
    platform::Handle<platform::Animator> anim;
    bool isAvaiable = false;
    platform::Handle<BattleManager> gameManager;
    platform::Handle<SoundManager> soundManager;

    void GenRandomPosAndType();
    void GenRandomPosAndTypeLevel2();
    void DestroyAfterTime();
    /// Out of sight and out of reach: at the start, once taken and once its lifetime is over. A taken
    /// item's lifetime runs on (`isAvaiable` stays), and the guide's item has none, so this, not
    /// `isAvaiable`, says whether the item is on the map.
    bool isParked() const;

    /// The kind the player sees for a code: 1 star, 2 helmet, 3 tank, 4 spade, 5 grenade, 6 timer, 7 coin.
    static int kindOf(int code);
    /// 8 s for the star and the grenade, 10 s for the rest.
    static float lifetimeOf(int code);

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onFrame() override;
    void onTriggerBegin(const platform::Contact& contact) override;

private:
    void placeRandomly();
    void setCode(int code);
    void takeEffect(int code, glm::vec2 at);
};
