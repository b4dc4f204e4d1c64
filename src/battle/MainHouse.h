#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

namespace platform {
class Animator;
}

class MapGame;
class BattleManager;
class SoundManager;
class MainHouseWall;

/// The base the player defends (object tag "MainHouse"): one hit destroys it. It keeps the wall ring
/// round it, brick normally and rock for 12 seconds after an armour. Hits arrive as the message
/// "Explore".
class MainHouse final : public platform::Component {
public:
    /// The live base, set on its first tick.
    static inline platform::Handle<MainHouse> instance;

    platform::Handle<MapGame> map;
    /// Explosion shown when the base is destroyed (scene).
    platform::Template explore_effect;
    platform::Handle<BattleManager> gameManager;
    platform::Handle<SoundManager> soundManager;
    /// Boolean "isShooted" true shows the base destroyed.
    platform::Handle<platform::Animator> anim;
    /// The wall ring template (scene) and the live ring.
    platform::Template wall;
    platform::Handle<MainHouseWall> wall_;
    float timeLiveRockWall = 0.0f;
    float timeLiveCounter = 0.0f;
    bool isRockBuilded = false;
    /// Destroyed, or protected while the continue offer for lives is pending: hits are ignored.
    bool isExplore = false;
    /// Destructions in this battle; the first offers a continue, the second ends the battle. A
    /// battle already won or lost no longer lets it fall.
    int numberGameOver = 0;
    /// Enemy shots that struck the ring or the base in this battle; the screen's alarm watches it.
    int ringHits = 0;

    void createBrickWall();
    /// Rock ring for 12 seconds (again from 0 when it is already rock).
    void createRockWall();
    void Explore();
    /// The base rebuilt after a rewarded video: whole again and ringed with rock.
    void bonusWatchVideo();
    /// An enemy shot struck the ring (brick or rock) or the base itself.
    void RingHit() { ++ringHits; }

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onFrame() override;
};
