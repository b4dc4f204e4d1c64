#pragma once

#include "content/BattleHud.h"

#include <string>

class GameManager;

namespace platform {
class Scene;
class Text;
} // namespace platform

namespace content {

/// Adds everything a campaign battle needs on top of the level's map: the main camera, the screen
/// read-outs, the sound board, the player's tank, the base with its ring, and last the battle
/// manager, whose set-up on creation finds all of them and starts the battle.
/// The manager is returned, so the controls built afterwards can be handed to it.
GameManager& buildBattle(platform::Scene& scene, int level);

/// Everything of a battle but its manager: camera, read-outs (as `hud` lays them out), sound board,
/// player's tank and base. The enemies-left read-out is returned for the manager.
platform::Text* buildBattleStage(platform::Scene& scene, const BattleHudDef& hud = {});

/// The two lines of the stage card shown at the battle's start (see StageCard).
void setStageCard(platform::Scene& scene, const std::string& title, const std::string& detail);

} // namespace content
