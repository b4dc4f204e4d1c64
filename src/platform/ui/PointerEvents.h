#pragma once

#include "platform/Component.h"

#include <functional>
#include <glm/glm.hpp>

namespace platform {

/// Called with the touch's screen position in pixels (origin bottom-left, y up).
using PointerHandler = std::function<void(glm::vec2 screenPosition)>;

/// Press, drag and release of a touch on a UI object's rectangle. The press goes to the topmost such
/// object under the touch; every later move of that touch is a drag on it (at once, with no
/// threshold, when it has a drag handler) and its end is the release, wherever the touch then is.
/// Handlers run on unscaled time, so they work while the game is paused.
class PointerEvents final : public Component {
public:
    void setOnPress(PointerHandler fn) { onPress_ = std::move(fn); }
    void setOnDrag(PointerHandler fn) { onDrag_ = std::move(fn); }
    void setOnRelease(PointerHandler fn) { onRelease_ = std::move(fn); }
    bool handlesDrag() const { return static_cast<bool>(onDrag_); }

    // UI layer: deliver an event (nothing happens while the component is disabled).
    void press(glm::vec2 p) { call(onPress_, p); }
    void drag(glm::vec2 p) { call(onDrag_, p); }
    void release(glm::vec2 p) { call(onRelease_, p); }

private:
    void call(const PointerHandler& fn, glm::vec2 p) {
        if (fn && isActiveAndEnabled()) {
            auto copy = fn;
            copy(p);
        }
    }
    PointerHandler onPress_;
    PointerHandler onDrag_;
    PointerHandler onRelease_;
};

} // namespace platform
