#pragma once

#include "platform/Color.h"
#include "platform/Scene.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// Guide lines (the map grid, probes) drawn over the world and under the UI. A line is drawn once,
/// with the frame it was given in (or the next one, when given between frames): give it again
/// every frame to keep it on screen.
class DebugDraw final : public SceneService {
public:
    struct Line {
        glm::vec2 from;
        glm::vec2 to;
        Color color;
    };

    explicit DebugDraw(Scene& scene) : scene_(scene) {}

    /// A world-space line for this frame.
    void line(const glm::vec3& from, const glm::vec3& to, const Color& color = Color::white());
    /// The lines still to be drawn.
    const std::vector<Line>& lines();
    void clear() { lines_.clear(); }

private:
    void dropOld();

    Scene& scene_;
    std::vector<Line> lines_;
    std::int64_t frame_ = -1;
};

} // namespace platform
