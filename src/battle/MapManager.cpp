/*
 * Shows the picked level's number, read from the save once, on the first tick.
 */
#include "battle/MapManager.h"

#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

#include <string>

void MapManager::onFirstTick() {
    text = platform::handleOf(object().getComponent<platform::Text>());
    SetMapNum(SaveStore(engine().prefs()).getInt(SaveKeys::levelPicked, 0));
}

void MapManager::SetMapNum(int num) {
    mapNum = num;
    if (text) {
        const std::string shown = std::to_string(num);
        // With `widest` at 3, 100 shows as it is and 1000 as "?"; a minus sign counts too.
        text->setText(static_cast<int>(shown.size()) <= widest ? shown : "?");
    }
}
