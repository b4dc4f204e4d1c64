#pragma once

#include <optional>
#include <string_view>

namespace autoplay {

/// The four arrow keys, as a person holds them.
enum class Steer { Up, Down, Left, Right };

/// What the brain holds down for the coming frame: at most one arrow key, and the fire button.
struct Controls {
    std::optional<Steer> steer;
    bool fire = false;
    /// A stored power-up to use now, by its key 1..6 (shield, timer, base armour, star, extra tank,
    /// grenade); 0 for none.
    int item = 0;
    bool operator==(const Controls&) const = default;
};

/// The key a steer is made with ("Up", "Down", "Left", "Right").
inline std::string_view keyName(Steer s) {
    switch (s) {
    case Steer::Up:
        return "Up";
    case Steer::Down:
        return "Down";
    case Steer::Left:
        return "Left";
    case Steer::Right:
        return "Right";
    }
    return "Up";
}

} // namespace autoplay
