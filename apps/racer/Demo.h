#pragma once

#include <cstdint>
#include <filesystem>

struct DemoOptions {
    std::filesystem::path profile;
    float seconds = 12.0f;
    uint64_t seed = 1;
};

/// The headless showing of what the game can do so far: the engine runs a small race of two
/// racers over stretches of different speeds and prints each second's standings and the result.
/// Returns the program's exit code.
int RunDemo(const DemoOptions& options);
