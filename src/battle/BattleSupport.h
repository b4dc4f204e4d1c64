#pragma once

#include "platform/Handle.h"
#include "platform/Scene.h"

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class Bot;

namespace platform {
class Component;
class Object;
} // namespace platform

/// Steps that the campaign and the endless battle managers take alike, on their own fields.
namespace battle_support {

/// Drops every type with nothing to send from both lists at the same place, keeping them parallel.
void dropEmptyTypes(std::vector<int>& valueBot, std::vector<platform::Template>& listBot);
/// One tank of entry `j` was sent: its count falls, and a type with none left leaves both lists.
void takeOne(std::vector<int>& valueBot, std::vector<platform::Template>& listBot, std::size_t j);

/// The enemy tanks in play, in the scene's order: one already being removed is not counted again.
std::vector<platform::Handle<Bot>> enemiesInPlay(const platform::Scene& scene);

/// The screen layer that pop-ups and panels go under: `popupParent` (the control panel) when it is
/// there, else the scene's canvas; nullptr in a scene with neither.
platform::Object* screenLayer(const platform::Scene& scene,
                              const platform::Handle<platform::Object>& popupParent);
/// A pop-up made from `popup` at world point `pos`, moved under `layer` to where the main camera sees
/// that point, with `text` on its label.
void showPopup(platform::Component& owner, platform::Object* layer, const platform::Template& popup,
               glm::vec2 pos, std::string text, bool unitScale);
/// A panel made from `panel` under `layer` at local (0, 0, 0) and scale (1, 1, 1).
platform::Object& openPanel(platform::Scene& scene, const platform::Template& panel, platform::Object* layer);

/// What the result screen reads: the kills by type and the score.
void writeHandOver(platform::Component& owner, const std::array<int, 4>& kills, int score);

} // namespace battle_support
