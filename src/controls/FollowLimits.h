#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <functional>
#include <glm/glm.hpp>

class CameraPlayer;

/// Keeps the follow camera's rectangle right for the screen's shape: the rectangle depends on how
/// much of the map the view shows across, which changes with every resize and full-screen switch.
class FollowLimits final : public platform::Component {
public:
    /// The follow camera whose rectangle is kept (scene).
    platform::Handle<CameraPlayer> follow;
    /// The rectangle for a picture of this many pixels: x, y minimum; z, w maximum (scene).
    std::function<glm::vec4(glm::vec2 screen)> limits;

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void apply();

    glm::ivec2 fitted_{-1};
};
