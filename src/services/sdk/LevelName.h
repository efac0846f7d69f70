#pragma once

#include <string>

namespace Velmoran {

/// The text that names a level in every analytics event: "Level-" and the index with at least
/// four digits (1 → Level-0001, 12345 → Level-12345, -1 → Level--0001).
std::string LevelName(int levelIndex);

}  // namespace Velmoran
