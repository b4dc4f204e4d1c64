#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>

class Player;
class SoundManager;

/// The player's shot (object tag "Bullet"). It flies in the tank's heading, breaks brick (and rock
/// from tank level 4), hits enemy tanks and the base, and bursts on the first thing it touches.
class Bullet final : public platform::Component {
public:
    /// Flight speed, world units per second (template).
    float speed = 9.0f;
    /// The player's tank, for its heading and level.
    platform::Handle<Player> player;
    /// The blast created where the shot bursts (template, carrying a BulletExplore).
    platform::Template explore_bullet_effect;
    /// Tank or base contacts seen; only the first is delivered.
    int count = 0;
    /// The flight velocity given to the shot's body, world units per second.
    glm::vec2 velocity{0.0f};
    platform::Handle<SoundManager> soundManager;

    /// Waits `time` scaled seconds, then removes the shot.
    platform::Sequence DestroyAfterTime(float time);

protected:
    void onFirstTick() override;
    void onTriggerBegin(const platform::Contact& contact) override;
};
