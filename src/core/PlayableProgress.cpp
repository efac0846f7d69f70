#include "core/PlayableProgress.h"

#include <algorithm>
#include <limits>

#include "core/GameData.h"

namespace {

// Levels 1, 2, … that exist without a gap. Stops at the first missing one, so a stored count of
// two billion costs no more than the levels the game has.
int LevelsWithoutGap(const std::function<bool(int)>& levelExists) {
    int count = 0;
    while (count < std::numeric_limits<int>::max() && levelExists(count + 1)) ++count;
    return count;
}

std::string ListText(const std::vector<int>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
    return text + "]";
}

// Resets a counter below its floor; says so in `fixes`.
void AtLeast(int& value, int floor, const char* name, std::vector<std::string>& fixes) {
    if (value >= floor) return;
    fixes.push_back(std::string(name) + " " + std::to_string(value) + " is below " + std::to_string(floor) + ": " +
                    std::to_string(floor) + " is used");
    value = floor;
}

}  // namespace

std::vector<std::string> MakeProgressPlayable(GameData& data, const GameData& authored,
                                              const std::function<bool(int)>& levelExists) {
    std::vector<std::string> fixes;
    const int available = LevelsWithoutGap(levelExists);
    // Without a first level there is nothing to bring the record back to.
    if (available == 0) return fixes;
    const std::string range = "(1 to " + std::to_string(available) + ")";

    if (data.levelCount < 1 || data.levelCount > available) {
        fixes.push_back("levelCount " + std::to_string(data.levelCount) + " counts levels this game does not have " +
                        range + ": " + std::to_string(available) + " is used");
        data.levelCount = available;
    }

    const auto missing = [&](int level) { return !levelExists(level); };
    if (std::any_of(data.randomLevelList.begin(), data.randomLevelList.end(), missing)) {
        std::vector<int> kept = data.randomLevelList;
        std::erase_if(kept, missing);
        if (kept.empty()) {
            kept = authored.randomLevelList;
            std::erase_if(kept, missing);
        }
        fixes.push_back("randomLevelList " + ListText(data.randomLevelList) + " names levels this game does not have " +
                        range + ": " + ListText(kept) + " is used");
        data.randomLevelList = std::move(kept);
    }

    if (!levelExists(data.level)) {
        const int playable = data.level > 0 ? data.levelCount : 1;
        fixes.push_back("level " + std::to_string(data.level) + " is not a level of this game " + range + ": level " +
                        std::to_string(playable) + " is played");
        data.level = playable;
    }

    AtLeast(data.coin, 0, "coin", fixes);
    AtLeast(data.levelLoop, 1, "levelLoop", fixes);
    AtLeast(data.playGameCount, 0, "playGameCount", fixes);
    return fixes;
}
