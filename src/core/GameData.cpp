/*
 * Restarts career progress in memory; replay index 0 means authored levels.
 */
#include "core/GameData.h"

void GameData::ResetGameData() {
    randomLevelIndex = 0;
    playGameCount = 0;
    level = 1;
    levelLoop = 1;
    requestReview = false;
}
