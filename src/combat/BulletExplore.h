#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

class Player;
class SoundManager;

/// The blast a player's shot leaves: everything it touches while it lasts is hit again, as by the
/// shot. It goes 0.1 s after its first contact.
class BulletExplore final : public platform::Component {
public:
    /// The player's tank, for its level.
    platform::Handle<Player> player;
    platform::Handle<SoundManager> soundManager;

    /// Waits `time` scaled seconds, then removes the blast.
    platform::Sequence DestroyAfterTime(float time);

protected:
    void onFirstTick() override;
    void onTriggerBegin(const platform::Contact& contact) override;
};
