#pragma once

#include <cstdint>

/// The role of a track platform. Stored in content by value: never renumber.
enum class PlatfromType : int32_t {
    Null = 0,  // no role; also an end platform that has already been reached (disarmed)
    Start = 1,
    End = 2,
    Road = 3,
};
