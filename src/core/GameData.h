#pragma once

#include <vector>

/// The player's progress and coins: one shared record for the whole run (every scene sees the
/// changes of the last), stored as JSON under "data" by SaveManager. Every field is stored, the
/// authored ones too, so a stored record wins over later changes of the authored values.
class GameData {
public:
    /// Authored level scenes; past them the game replays the levels of randomLevelList.
    int levelCount = 0;
    /// The level scene to play next ("A Level " followed by this number).
    int level = 1;
    /// The player's level counter: one more per win, without limit; shown and sent to analytics.
    int levelLoop = 1;
    /// Finished games, wins and losses, over the whole career.
    int playGameCount = 0;
    /// The player answered the store-review prompt.
    bool requestReview = false;
    /// 0 while the authored levels are played; in replay mode the 1-based position in
    /// randomLevelList of the next replayed level.
    int randomLevelIndex = 0;
    /// Authored: level numbers to replay, in order and cycling, after the authored levels.
    std::vector<int> randomLevelList;
    int coin = 0;

    /// Back to the first level with a fresh career; levelCount, randomLevelList and coin stay.
    /// Does not save.
    void ResetGameData();

    template <class V>
    void Visit(V& v) {
        v("levelCount", levelCount);
        v("level", level);
        v("levelLoop", levelLoop);
        v("playGameCount", playGameCount);
        v("requestReview", requestReview);
        v("randomLevelIndex", randomLevelIndex);
        v("randomLevelList", randomLevelList);
        v("coin", coin);
    }
};
