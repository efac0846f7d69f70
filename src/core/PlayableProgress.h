#pragma once

#include <functional>
#include <string>
#include <vector>

class GameData;

/// A stored record can name what this copy of the game cannot play: a content update that removed
/// levels leaves players past the new end, and a hand-edited or damaged profile can hold any
/// number. Left as it is, such a record asks for a level scene that does not exist and the game
/// stops on the loading screen, so the loaded record is brought back to what exists:
///
/// - `levelCount` past the levels that exist (1, 2, … without a gap) becomes that number;
/// - `randomLevelList` loses the entries that are no level of the game; emptied, it takes the
///   authored list's entries that exist;
/// - a `level` that does not exist becomes the last authored level when it lies past the end,
///   else level 1 (a win then goes on to the replay list as usual);
/// - `coin` below 0 becomes 0, `levelLoop` below 1 becomes 1, `playGameCount` below 0 becomes 0.
///
/// Returns one phrase per change, for the message ("level 17 is not a level of this game (1 to
/// 15): level 15 is played"); empty when the record was playable as loaded.
std::vector<std::string> MakeProgressPlayable(GameData& data, const GameData& authored,
                                              const std::function<bool(int)>& levelExists);
