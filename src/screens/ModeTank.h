#pragma once

#include "platform/Component.h"

/// On the panel that shows the tank cards: whenever the panel is shown, the shop redraws the cards
/// so they match the stored tank choice.
class ModeTank final : public platform::Component {
protected:
    void onEnable() override;
};
