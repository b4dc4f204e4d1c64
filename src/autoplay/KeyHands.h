#pragma once

#include "autoplay/Controls.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Input;
}

namespace autoplay {

/// The brain's hands on the keyboard: presses and releases the arrow keys and Space through the
/// platform's input, as the window would report a person's fingers, and remembers what it holds so
/// that a key pressed by somebody else can be told apart.
class KeyHands final {
public:
    /// Makes the held keys match `controls`, pushing only the changes; an item key is pressed for
    /// one frame.
    void apply(platform::Input& input, const Controls& controls);
    /// Lets go of everything it holds.
    void releaseAll(platform::Input& input);
    /// True when the brain itself put `key` down and still holds it.
    bool holds(std::string_view key) const;

    /// Every key the brain uses.
    static constexpr std::array<std::string_view, 5> keys = {"Up", "Down", "Left", "Right", "Space"};

private:
    void set(platform::Input& input, std::size_t k, bool down);
    std::array<bool, keys.size()> held_{};
    std::string itemDown_; ///< an item key pressed last frame, let go this frame
};

} // namespace autoplay
