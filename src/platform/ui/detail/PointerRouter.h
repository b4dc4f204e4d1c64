#pragma once

// Private to the platform: which UI object each touch pressed and drags, from press to release.
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform::detail {

class PointerRouter final : public SceneService {
public:
    explicit PointerRouter(Scene& scene) : scene_(scene) {}

    /// A touch went down; returns the object the ray hit (null when none).
    Object* begin(int id, glm::vec2 screen);
    void move(int id, glm::vec2 screen);
    void end(int id, glm::vec2 screen);
    bool tracking(int id) const;

    /// Code-made touches: a fresh id, never one a device uses.
    int syntheticId() { return --nextSynthetic_; }

    /// Moves further than this (screen pixels) make a press into a drag of a scroll view above it.
    static constexpr float dragThreshold = 10.0f;

private:
    struct Pointer {
        int id = 0;
        Handle<Object> press; ///< gets press and release (button, pointer events)
        Handle<Object> drag;  ///< gets the moves (pointer events with a drag handler, scroll view)
        glm::vec2 start{0.0f};
        bool dragging = false;
        bool clickable = false;
    };
    Pointer* find(int id);
    void startDrag(Pointer& p, glm::vec2 screen);

    Scene& scene_;
    std::vector<Pointer> pointers_;
    int nextSynthetic_ = -1000;
};

} // namespace platform::detail
