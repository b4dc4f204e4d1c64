#include "platform/DebugDraw.h"

#include "platform/Engine.h"

namespace platform {

void DebugDraw::dropOld() {
    // The renderer clears the lines it drew. Without video nothing does, so lines older than the
    // frame before are dropped here; a line given between two frames is drawn with the next one.
    const std::int64_t now = scene_.engine().time().frameCount();
    if (now - frame_ > 1) {
        lines_.clear();
    }
}

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, const Color& color) {
    dropOld();
    frame_ = scene_.engine().time().frameCount();
    lines_.push_back({glm::vec2(from), glm::vec2(to), color});
}

const std::vector<DebugDraw::Line>& DebugDraw::lines() {
    dropOld();
    return lines_;
}

} // namespace platform
