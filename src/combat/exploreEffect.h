#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Animator;
}

/// An explosion picture: removes its object once its animation has played `timeLive` times.
class exploreEffect final : public platform::Component {
public:
    /// The animation controller of its own object.
    platform::Handle<platform::Animator> anim;
    /// Plays after which the object goes (template); 0 removes it in its first frame.
    float timeLive = 0.0f;

protected:
    void onFirstTick() override;
    void onFrame() override;
};
