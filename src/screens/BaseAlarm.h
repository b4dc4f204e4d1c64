#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Object;
}
class SoundManager;

/// "Base under attack": whenever an enemy shot strikes the base's ring or the base, the alarm sounds
/// on the scene's sound board (at most once per `soundGap`) and the banner (`banner`, a child: the
/// base's icon and the words) blinks for `holdTime` after the last strike.
class BaseAlarm final : public platform::Component {
public:
    platform::Handle<platform::Object> banner;
    float holdTime = 2.0f;  ///< seconds the banner stays after the last strike
    float blinkRate = 4.0f; ///< blinks a second
    float soundGap = 1.6f;  ///< seconds between two alarm sounds, however often the ring is hit
    platform::Color on{1.0f, 0.25f, 0.2f, 1.0f};
    platform::Color off{1.0f, 1.0f, 1.0f, 1.0f};

    /// Strikes seen, and alarm sounds started, since the battle began.
    int strikes() const { return strikes_; }
    int sounded() const { return sounded_; }
    bool showing() const;

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void tint(platform::Object& o, platform::Color c);

    platform::Handle<SoundManager> sound_;
    int seen_ = 0;
    int strikes_ = 0;
    int sounded_ = 0;
    double lastStrike_ = -1.0e9;
    double lastSound_ = -1.0e9;
};
