#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

class SoundManager;

/// An enemy shot; its tank gives it its velocity. It breaks brick, cancels the player's shots, hits
/// the player's tank and the base, and bursts on the first thing it touches. It never harms enemy
/// tanks and never breaks rock.
class BotBullet final : public platform::Component {
public:
    /// The blast created where the shot bursts (template, carrying a BulletExploreBot).
    platform::Template explore_bullet_effect;
    platform::Handle<SoundManager> soundManager;
    /// Tank or base contacts seen; only the first is delivered.
    int count = 0;

    /// Sent to a wall tile or the base the shot strikes, or to its nearest parent that handles it.
    static constexpr const char* struckMessage = "ShotByEnemy";

    /// Waits `time` scaled seconds, then removes the shot.
    platform::Sequence DestroyAfterTime(float time);

protected:
    void onFirstTick() override;
    void onTriggerBegin(const platform::Contact& contact) override;

private:
    static void tellStruck(platform::Object& struck);
};
