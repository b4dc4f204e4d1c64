#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class SpriteRenderer;
}

/// The armoured tank's hit flash: a hit it survives (the message "GetShooted") shows `flash`, its
/// shape in white laid over it, for `seconds` of game time. Put it after the tank's Bot, which takes
/// the hit first.
class HitFlash final : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> flash;
    float seconds = 0.08f;

    /// Flashes shown so far.
    int flashes() const { return flashes_; }

protected:
    void onCreate() override;

private:
    platform::Sequence show();
    void hit();

    int flashes_ = 0;
};
