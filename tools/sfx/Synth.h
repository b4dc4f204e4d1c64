#pragma once

#include "Recipe.h"

#include <vector>

namespace sfx {

/// Renders a recipe to mono samples in -1..1 at kSampleRate: every layer mixed, DC removed,
/// one-shots faded at both ends, loops cross-faded, and the whole normalised to the recipe's peak.
std::vector<float> synthesise(const Recipe& recipe);

} // namespace sfx
