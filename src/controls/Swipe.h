#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <glm/glm.hpp>

/// Watches the first finger and writes a finished horizontal swipe to the diagnostic log ("left
/// swipe", "right swipe"). It drives nothing in the game.
class Swipe final : public platform::Component {
public:
    /// The first watcher made; a later one leaves it in place.
    static inline platform::Handle<Swipe> instance;

    /// Screen pixels (y up).
    glm::vec2 firstPressPos{0.0f};
    glm::vec2 secondPressPos{0.0f};
    /// The finished swipe's direction, normalised.
    glm::vec2 currentSwipe{0.0f};
    /// Time since start when the finger went down, scaled seconds.
    float touchtime = 0.0f;

    /// Touches shorter than this are taps, not swipes (seconds).
    static constexpr float minSwipeSeconds = 0.2f;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void finish(glm::vec2 at);
};
