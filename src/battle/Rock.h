#pragma once

#include "platform/Component.h"

/// Marks a rock tile: only the player's shots and blasts at tank level 4 break it. No fields, no behaviour:
/// it lets others find every tile of its kind.
class Rock final : public platform::Component {};
