#pragma once

#include "platform/Component.h"

/// The blast an enemy shot leaves: harmless, it only removes itself 0.15 s after its first contact.
class BulletExploreBot final : public platform::Component {
public:
    /// Waits `time` scaled seconds, then removes the blast.
    platform::Sequence DestroyAfterTime(float time);

protected:
    void onTriggerBegin(const platform::Contact& contact) override;
};
