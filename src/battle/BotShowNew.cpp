/*
 * Lays out a grid of icons and later hides them by number. showBotsIcon has to run first, because
 * it fills the handle list that InvisibaleAIcon counts back through.
 */
#include "battle/BotShowNew.h"

#include "combat/BattleManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

#include <string>

void BotShowNew::onFirstTick() {
    BattleManager::find(gameManager, scene());
}

void BotShowNew::showBotsIcon(int numOfBot) {
    const glm::vec3 origin = transform().position();
    pos_x = origin.x - 50.0f;
    pos_y = origin.y + 70.0f;
    bots.assign(static_cast<std::size_t>(numOfBot > 0 ? numOfBot : 0), {});
    // At least one column, or the division below would be by zero.
    const int columns = numOfColum > 0 ? numOfColum : 1;
    for (int i = 0; i < numOfBot; ++i) {
        // With 4 columns, icon 6 gets row 1, column 2: at the default spacing, 50 right of the
        // first icon and 20 below it.
        const int r = i / columns;
        const int c = i - r * columns;
        platform::Object& icon = scene().instantiate(
            botIcon,
            {glm::vec3(pos_x + d_x * static_cast<float>(c), pos_y - d_y * static_cast<float>(r), origin.z),
             transform().localRotation()});
        icon.setParent(&object(), true);
        bots[static_cast<std::size_t>(i)] = icon.handle();
    }
}

void BotShowNew::InvisibaleAIcon(int index) {
    // With 8 icons, index 1 gives slot 7 and index 8 slot 0.
    const int at = static_cast<int>(bots.size()) - index;
    engine().log().info("BotShowNew: hide icon " + std::to_string(at));
    // An index outside 1..numOfBot names no icon: nothing to hide.
    if (at < 0 || at >= static_cast<int>(bots.size())) {
        return;
    }
    if (platform::Object* icon = bots[static_cast<std::size_t>(at)].get()) {
        icon->transform().setLocalScale(glm::vec3(0.0f));
    }
}
