#pragma once

#include <cstddef>

/// How many skin tiles the vehicle shop's screen has: every vehicle offers at least this many
/// skins, so each tile always shows one of them.
inline constexpr size_t kShopSkinTiles = 3;
