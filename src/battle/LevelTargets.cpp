#include "battle/LevelTargets.h"

#include "battle/LevelHandler.h"
#include "battle/LevelTable.h"

int LevelTargets::getTargetEasy(int level, int i) {
    return LevelTable::target(LevelHandler::jsonMapList, level, LevelTable::easy, i);
}

// An absent "Normal" reads as an absent element, so it gives 0 without a check of its own.
int LevelTargets::getTargetNormal(int level, int i) {
    return LevelTable::target(LevelHandler::jsonMapList, level, LevelTable::normal, i);
}

int LevelTargets::getTargetHard(int level, int i) {
    return LevelTable::target(LevelHandler::jsonMapList, level, LevelTable::hard, i);
}
