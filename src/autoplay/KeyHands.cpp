/*
 * Turns the wishes for one frame into key events, sending one only when a key changes state. The
 * arrows and Space are tracked in held_, an item's digit key in itemDown_ from one call of apply
 * to the next, and holds answers from both.
 */
#include "autoplay/KeyHands.h"

#include "platform/Input.h"

#include <algorithm>
#include <cctype>

namespace autoplay {

namespace {
// Index of Space in keys; the arrows fill the places before it, so this also ends the steering
// loop in apply.
constexpr std::size_t fireKey = 4;

// The input reports key names in its own case ("space" for "Space").
bool sameKey(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
} // namespace

void KeyHands::apply(platform::Input& input, const Controls& controls) {
    for (std::size_t k = 0; k < fireKey; ++k) {
        set(input, k, controls.steer && keyName(*controls.steer) == keys[k]);
    }
    set(input, fireKey, controls.fire);
    // Release comes first and controls.item is ignored in that call: item 3 goes down in one call
    // and up in the next.
    if (!itemDown_.empty()) {
        input.pushKey(itemDown_, false);
        itemDown_.clear();
    } else if (controls.item >= 1 && controls.item <= 6) {
        itemDown_ = std::to_string(controls.item);
        input.pushKey(itemDown_, true);
    }
}

void KeyHands::releaseAll(platform::Input& input) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        set(input, k, false);
    }
    if (!itemDown_.empty()) {
        input.pushKey(itemDown_, false);
        itemDown_.clear();
    }
}

bool KeyHands::holds(std::string_view key) const {
    if (!itemDown_.empty() && sameKey(key, itemDown_)) {
        return true;
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (sameKey(keys[k], key)) {
            return held_[k];
        }
    }
    return false;
}

void KeyHands::set(platform::Input& input, std::size_t k, bool down) {
    if (held_[k] == down) {
        return;
    }
    held_[k] = down;
    input.pushKey(keys[k], down);
}

} // namespace autoplay
