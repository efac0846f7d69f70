/*
 * Pads the digits before adding the sign, so the zeros follow the minus: -12 gives Level--0012.
 */
#include "services/sdk/LevelName.h"

#include <cstdlib>

namespace Velmoran {

std::string LevelName(int levelIndex) {
    constexpr size_t kDigits = 4;
    // Widened first because the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(levelIndex)));
    if (digits.size() < kDigits) digits.insert(0, kDigits - digits.size(), '0');
    return std::string("Level-") + (levelIndex < 0 ? "-" : "") + digits;
}

}  // namespace Velmoran
