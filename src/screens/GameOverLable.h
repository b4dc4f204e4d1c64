#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <glm/glm.hpp>

class MapGame;

/// The game-over label of a lost battle: it rises from under the bottom edge of the view and glides
/// to the map's position, where it stops. The label is a UI object placed at the control panel's
/// centre, which stands for the map's position: it keeps its own point in world units (so its speed
/// is the battlefield's) and is drawn that far, on the camera's scale, from the centre.
class GameOverLable final : public platform::Component {
public:
    /// World units per second.
    float speed = 5.0f;
    /// The map's position (world units).
    glm::vec2 targetPosition{0.0f};
    platform::Handle<MapGame> map;

    /// The label's point (world units).
    glm::vec2 worldPosition() const { return world_; }

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void draw();

    glm::vec2 world_{0.0f};
    glm::vec2 centre_{0.0f};     ///< where the target is drawn: the label's place when it was made
    float pixelsPerUnit_ = 0.0f; ///< 0 without a camera: the label then stays where it was placed
};
