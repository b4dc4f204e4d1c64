#pragma once

#include "content/GameOverLayout.h"

#include <array>
#include <functional>

namespace platform {
class Button;
class Object;
} // namespace platform

namespace content {

struct RatePrompt {
    platform::Object* root = nullptr;
    /// "Star1" .. "Star5".
    std::array<platform::Button*, 5> stars{};
};

/// The rate prompt under `parent` (a canvas), hidden, with a focus scope of its own whose back button
/// is "Later". Every star calls `onStar` (which reads the pressed star from the selected UI object).
RatePrompt buildRatePrompt(platform::Object& parent, const RatePromptDef& def, std::function<void()> onStar,
                           std::function<void()> onRate, std::function<void()> onLater);

} // namespace content
