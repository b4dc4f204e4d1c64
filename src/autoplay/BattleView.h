#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace autoplay {

/// What a map cell holds, as far as driving and shooting over it go.
/// `Ring` is a brick of the base's own ring: shots break it like any brick, but the player never
/// shoots or drives into it.
enum class Cell : std::uint8_t { Empty, Brick, Rock, Water, Frame, Base, Ring };

/// An enemy tank as a player sees it.
struct EnemyView {
    glm::vec2 position{0.0f}; ///< world units, the tank's centre
    bool frozen = false;      ///< stopped by the timer item
    glm::vec2 facing{0, -1};  ///< unit heading it looks and fires along
    int type = 1;             ///< 1 plain, 2 fast, 3 rapid-firing, 4 armoured (its look)
    bool moving = false;      ///< in a step now
    float speed = 0.0f;       ///< world units per second while it drives
};

/// A shot of an enemy in flight.
struct ShotView {
    glm::vec2 position{0.0f}; ///< world units
    glm::vec2 velocity{0.0f}; ///< world units per second
};

/// The player's own tank, as the screen and the controls show it.
struct PlayerView {
    bool present = false;     ///< on the map and steerable
    glm::vec2 position{0.0f}; ///< world units, the tank's centre
    glm::vec2 stepEnd{0.0f};  ///< where the step in progress ends (the position when at rest)
    glm::vec2 facing{0, 1};   ///< unit heading the tank and its shots face
    bool shielded = false;    ///< hits do nothing
    bool breaksRock = false;  ///< upgraded far enough for its shots to break rock
    bool readyToFire = false; ///< the fire interval has passed
};

/// One frame of a battle as a person sees it: the map's cells, the tanks, the shots, the item and
/// the base. Plain data, made by `BattleReader` and read by `PlayerBrain`.
struct BattleView {
    static constexpr float tile = 0.24f; ///< world units of one cell
    int width = 0;                       ///< cells
    int height = 0;                      ///< cells
    std::vector<Cell> cells;             ///< row 0 at the top, `width` cells a row
    PlayerView player;
    std::vector<EnemyView> enemies;
    std::vector<ShotView> shots;
    std::optional<glm::vec2> item; ///< a power-up lying on the map
    std::optional<glm::vec2> base; ///< the base's centre while it stands
    bool over = false;             ///< won, lost, or a defeat being offered a continue
    int lives = 3;                 ///< the lives read-out
    int enemiesLeft = 0;           ///< the read-out of enemies not yet destroyed
    int mapLimit = 10;             ///< most enemies the level puts on the map at once
    float seconds = 0.0f;          ///< battle time so far (scaled)

    /// The cell at (col, row); outside the map reads as frame.
    Cell at(int col, int row) const {
        if (col < 0 || row < 0 || col >= width || row >= height) {
            return Cell::Frame;
        }
        return cells[static_cast<std::size_t>(row * width + col)];
    }
    int colOf(float x) const {
        return static_cast<int>(std::floor(x / tile + static_cast<float>(width) / 2.0f));
    }
    int rowOf(float y) const {
        return static_cast<int>(std::floor(static_cast<float>(height) / 2.0f - y / tile));
    }
    glm::vec2 centreOf(int col, int row) const {
        return {(static_cast<float>(col) - static_cast<float>(width) / 2.0f + 0.5f) * tile,
                (static_cast<float>(height) / 2.0f - static_cast<float>(row) - 0.5f) * tile};
    }
};

} // namespace autoplay
