#pragma once

#include <cstdint>

/// Whether the game can reach the internet, as the network watcher announces it.
enum class InternetStatus : int32_t {
    Reachable = 0,
    NotReachable = 1,
};
