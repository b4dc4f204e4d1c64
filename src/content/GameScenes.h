#pragma once

#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace content {

/// How the run starts: the first scene after "Boot", or a level started as the level pick would.
struct GameStart {
    std::string firstScene;            ///< empty: the title, "Menu"
    std::optional<int> level;          ///< 1..95: write "level picked" and "ModeGame", load "Map " + n
    std::string difficulty = "normal"; ///< with level: "easy", "normal" or "hard"
};

/// Every screen of the game is laid out for a landscape picture: a window narrower than 4:3 (a
/// portrait window, a phone before it turns) shows the picture letterboxed at 4:3 instead of
/// crowding the battle's controls together.
constexpr float narrowestAspect = 4.0f / 3.0f;

/// Registers every scene builder of the game ("Boot", "Map " + n, ...). False when `start` names a
/// scene that does not exist.
bool registerGameScenes(platform::Engine& engine, const GameStart& start);

} // namespace content
