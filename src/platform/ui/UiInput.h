#pragma once

#include <glm/glm.hpp>

namespace platform {

class Object;
class Scene;

// Touches made by code (the script runner, tests) on a UI object: each acts as a finger on the
// centre of the object's rectangle would, at once, so whatever lies on top there gets it. Each
// returns whether the touch landed on the object (or inside it, or on a parent that handles it).

/// Press and release on the spot.
bool uiTap(Scene& scene, Object& object);
/// Puts a finger down and keeps it there until uiRelease.
bool uiPress(Scene& scene, Object& object);
/// Lifts the finger that uiPress put on the object; false when there is none.
bool uiRelease(Scene& scene, Object& object);
/// Moves the finger held on the object by `deltaPixels` (screen pixels, y up). Without one, a whole
/// quick swipe: press at the centre, move, release.
bool uiDrag(Scene& scene, Object& object, glm::vec2 deltaPixels);

} // namespace platform
