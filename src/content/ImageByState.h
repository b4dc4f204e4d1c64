#pragma once

#include "platform/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace content {

/// Shows on a UI image the sprite of its animator's current state, as a sprite renderer would show
/// the state's clip: the UI layer draws images, and the animator only drives sprite renderers.
class ImageByState final : public platform::Component {
public:
    /// State name and the sprite shown in it.
    using StateSprite = std::pair<std::string, std::string>;
    explicit ImageByState(std::vector<StateSprite> sprites) : sprites_(std::move(sprites)) {}

protected:
    void onFrame() override;

private:
    std::vector<StateSprite> sprites_;
};

} // namespace content
