#pragma once

#include "platform/Component.h"

/// Marks an object as part of the base's defence (the base, its ring, a brick group of the ring):
/// an enemy shot that strikes it or one of its tiles counts as a hit on the ring of the live base.
class BaseRingPart final : public platform::Component {
protected:
    void onCreate() override;
};
