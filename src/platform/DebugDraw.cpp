#include "platform/DebugDraw.h"

#include "platform/Engine.h"

namespace platform {

void DebugDraw::dropOld() {
    // Without video nothing ever draws and clears the lines; the frame count bounds them instead.
    const std::int64_t now = scene_.engine().time().frameCount();
    if (now != frame_) {
        lines_.clear();
        frame_ = now;
    }
}

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, const Color& color) {
    dropOld();
    lines_.push_back({glm::vec2(from), glm::vec2(to), color});
}

const std::vector<DebugDraw::Line>& DebugDraw::lines() {
    dropOld();
    return lines_;
}

} // namespace platform
