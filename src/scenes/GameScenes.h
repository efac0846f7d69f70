#pragma once

#include <functional>

struct GameAssets;
class GameManager;
namespace engine {
class World;
}

/// The scenes of the game and their build indices: the loading scene first (the program starts
/// there), then the main scene, then one scene per authored level.
inline constexpr int kLoadingSceneIndex = 0;
inline constexpr int kMainSceneIndex = 1;
/// Level 1 is build index 2.
constexpr int LevelSceneIndex(int level) { return kMainSceneIndex + level; }

/// What the game's scenes hold beyond their game manager; either may be left empty.
struct GameSceneBuilders {
    /// Fills the scene of level `level` (track, racers, interface) beside its game manager, whose
    /// references it wires.
    std::function<void(int level, GameManager& gm)> level;
    /// Adds the publisher's managers to the loading scene (they keep themselves across loads).
    std::function<void()> services;
};

/// Registers "Loading" (index 0: its game manager loads the record and opens the current level,
/// beside the input gate that lives for the run), "Main" (1: a game manager that waits) and
/// "A Level N" for N = 1..levelSceneCount (1 + N). Every game manager gets `assets.gameData`;
/// `assets` must outlive the world's scenes. Each load first checkpoints the stored preferences
/// (a few milliseconds, hidden in the load), so the open profile must be the one the game saves to.
void RegisterGameScenes(engine::World& world, GameAssets& assets, int levelSceneCount, GameSceneBuilders builders);
