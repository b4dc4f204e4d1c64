#pragma once

class GameManager;

namespace platform {
class Scene;
}

namespace content {

/// Adds everything a campaign battle needs on top of the level's map: the main camera, the screen
/// read-outs, the sound board, the player's tank, the base with its ring, and last the battle
/// manager, whose set-up on creation finds all of them and starts the battle.
/// The manager is returned, so the controls built afterwards can be handed to it.
GameManager& buildBattle(platform::Scene& scene, int level);

} // namespace content
