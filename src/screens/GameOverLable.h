#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <glm/glm.hpp>

class MapGame;

/// The game-over label of a lost battle: it glides over the battlefield toward the map's position and
/// stops on it. The label is a UI object under the control panel, so it keeps its own world point
/// (world units) and is drawn where the main camera sees that point.
class GameOverLable final : public platform::Component {
public:
    /// World units per second.
    float speed = 5.0f;
    /// The map's position (world units).
    glm::vec2 targetPosition{0.0f};
    platform::Handle<MapGame> map;

    /// The label's point on the battlefield (world units).
    glm::vec2 worldPosition() const { return world_; }

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    glm::vec2 world_{0.0f};
};
