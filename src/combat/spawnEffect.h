#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Animator;
}

/// The spawn flash: removes its object once its animation has played one and a half times.
class spawnEffect final : public platform::Component {
public:
    /// The animation controller of its own object.
    platform::Handle<platform::Animator> anim;

protected:
    void onFirstTick() override;
    void onFrame() override;
};
