#pragma once

namespace platform {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The horizontal (x) and vertical (y) fraction of the free space left of and below the text, y up:
/// (0, 1) for UpperLeft, (0.5, 0.5) for MiddleCenter.
inline void anchorFractions(TextAnchor a, float& fx, float& fy) {
    const int i = static_cast<int>(a);
    fx = static_cast<float>(i % 3) * 0.5f;
    fy = 1.0f - static_cast<float>(i / 3) * 0.5f;
}

} // namespace platform
