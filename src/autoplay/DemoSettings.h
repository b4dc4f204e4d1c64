#pragma once

#include "platform/Color.h"

namespace autoplay {

/// How a demo battle of the attract mode looks and ends; the title's layout gives its values.
struct DemoSettings {
    int level = 1; ///< the battle played, "Map " + level
    platform::Color captionColor = platform::Color::white();
    /// Drawn under the caption, a little down and right, so it reads over bright walls.
    platform::Color captionShadow = platform::Color::black();
    float captionHeight = 0.08f; ///< fraction of the screen height
    float captionTop = 0.04f;    ///< the caption's top edge, a fraction of the screen height
    /// Seconds of battle time between the battle's end and the way back to the title, so the last
    /// blast and the battle's own end banner are seen; kept under `DemoPlayer::resultDelay`.
    float endBeat = 1.5f;
};

} // namespace autoplay
