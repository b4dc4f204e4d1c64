#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

/// The four headings both kinds of tank turn to, held as the strings "UP", "DOWN", "LEFT" and "RIGHT".
namespace heading {

inline constexpr std::string_view up = "UP";
inline constexpr std::string_view down = "DOWN";
inline constexpr std::string_view left = "LEFT";
inline constexpr std::string_view right = "RIGHT";

/// The tank's local Euler angles for a heading: the up-facing sprite turned (and for two of them
/// mirrored) to face it. Any other text gives no rotation.
inline glm::vec3 rotation(std::string_view h) {
    if (h == down) {
        return {180.0f, 0.0f, 0.0f};
    }
    if (h == left) {
        return {180.0f, 0.0f, 90.0f};
    }
    if (h == right) {
        return {0.0f, 0.0f, -90.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

/// The unit vector of a heading; (0, 0) for any other text.
inline glm::vec2 vector(std::string_view h) {
    if (h == up) {
        return {0.0f, 1.0f};
    }
    if (h == down) {
        return {0.0f, -1.0f};
    }
    if (h == left) {
        return {-1.0f, 0.0f};
    }
    if (h == right) {
        return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

} // namespace heading
