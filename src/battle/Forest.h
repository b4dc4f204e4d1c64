#pragma once

#include "platform/Component.h"

/// Marks a forest tile: drawn over the tanks so they can hide under it. No fields, no behaviour: it lets
/// others find every tile of its kind.
class Forest final : public platform::Component {};
