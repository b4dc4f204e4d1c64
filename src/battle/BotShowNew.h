#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

#include <vector>

class BattleManager;

/// An enemy icon panel: a grid of icons under the panel, one per enemy, hidden one by one. The
/// battle shows the enemies left as a number, so no scene uses it yet.
class BotShowNew final : public platform::Component {
public:
    platform::Handle<BattleManager> gameManager;
    platform::Template botIcon;
    /// Column and row spacing, in the panel's position units.
    float d_x = 25.0f;
    float d_y = 20.0f;
    int numOfColum = 4;
    std::vector<platform::Handle<platform::Object>> bots;
    float pos_x = 0.0f;
    float pos_y = 0.0f;

    void showBotsIcon(int numOfBot);
    /// Index 1 hides the last icon, index `numOfBot` the first.
    void InvisibaleAIcon(int index);

protected:
    void onFirstTick() override;
};
