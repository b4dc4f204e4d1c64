#pragma once

#include "platform/Component.h"

/// Marks a water tile: it stops tanks and lets shots pass. No fields, no behaviour: it lets others find every
/// tile of its kind.
class Sea final : public platform::Component {};
