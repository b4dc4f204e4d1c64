#pragma once

#include <glm/glm.hpp>

namespace platform {

/// The part of a drawable of `drawable` pixels that the game's picture takes: all of it, or, when
/// the drawable is narrower than `narrowestAspect` (width over height), a centred band of that
/// shape with bars above and below it. A layout made for wide screens then stays whole on a tall
/// window instead of crowding its controls. x, y: the band's offset from the bottom-left corner
/// (y up); z, w: its size. An aspect of 0 or less never letterboxes; half a pixel short of the
/// aspect counts as reaching it.
inline glm::ivec4 letterbox(glm::ivec2 drawable, float narrowestAspect) {
    const glm::ivec2 size = glm::max(drawable, glm::ivec2(0));
    if (narrowestAspect <= 0.0f || size.y <= 0 ||
        static_cast<float>(size.x) + 0.5f >= narrowestAspect * static_cast<float>(size.y)) {
        return {0, 0, size.x, size.y};
    }
    const int height = glm::max(1, static_cast<int>(static_cast<float>(size.x) / narrowestAspect + 0.5f));
    return {0, (size.y - height) / 2, size.x, height};
}

} // namespace platform
