#pragma once

#include "platform/Component.h"

/// Marks a brick tile: the shots of both sides and the player's blasts break it. No fields, no behaviour: it
/// lets others find every tile of its kind.
class Brick final : public platform::Component {};
