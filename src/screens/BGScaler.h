#pragma once

#include "platform/Component.h"

/// Stretches its object's sprite, once, to fill the main camera's view (x and y apart).
class BGScaler final : public platform::Component {
protected:
    void onFirstTick() override;
};
