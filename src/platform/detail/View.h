#pragma once

// Private to the platform: how world units land on the pixels of a render target (y down).
#include "platform/ui/Rect.h"

#include <array>
#include <cmath>
#include <glm/glm.hpp>

namespace platform::detail {

struct View {
    float pixelsPerUnit = 1.0f;
    glm::vec2 offset{0.0f}; ///< target pixel of the world origin
    glm::vec2 size{0.0f};   ///< target size in pixels

    glm::vec2 toPixels(glm::vec2 world) const {
        return offset + glm::vec2(world.x * pixelsPerUnit, -world.y * pixelsPerUnit);
    }
    /// The world rectangle the target shows.
    Rect world() const {
        const glm::vec2 lo{-offset.x / pixelsPerUnit, (offset.y - size.y) / pixelsPerUnit};
        return Rect::fromMinMax(lo, lo + size / pixelsPerUnit);
    }

    /// A camera's view with the world origin on a whole pixel, so that cached chunks (placed at
    /// whole pixels) and sprites drawn one by one line up exactly.
    static View camera(glm::vec2 centre, float pixelsPerUnit, glm::vec2 screen) {
        View v;
        v.pixelsPerUnit = pixelsPerUnit;
        v.size = screen;
        v.offset = {std::round(screen.x * 0.5f - centre.x * pixelsPerUnit),
                    std::round(screen.y * 0.5f + centre.y * pixelsPerUnit)};
        return v;
    }
};

/// Corners land on whole pixels: neighbouring tiles share their edges exactly, and a sprite comes out
/// the same whether it is drawn to the screen or into a cached chunk a whole number of pixels away.
inline std::array<glm::vec2, 4> pixelCorners(const std::array<glm::vec2, 4>& world, const View& view) {
    std::array<glm::vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = glm::round(view.toPixels(world[i]));
    }
    return out;
}

} // namespace platform::detail
