#pragma once

#include "platform/Component.h"

/// A score or coin pop-up on the battle screen: drawn at one and a half times its size, gone after 1 s.
class DestroyPoint final : public platform::Component {
public:
    /// Waits 1 scaled second, then removes the pop-up.
    platform::Sequence destroy();

protected:
    void onFirstTick() override;
};
