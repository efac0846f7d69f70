#pragma once

#include <functional>
#include <string_view>

struct GameAssets;
class GameManager;
class SceneAssets;
struct BuiltTrack;
namespace engine {
class World;
}

/// The game's shared records as the content authors them: the game record's authored values,
/// the character record and one skin record per vehicle (named "<Kind>Data", its storage key),
/// each with its shop data. Replaces whatever `assets` held.
void FillGameAssets(const SceneAssets& sceneAssets, GameAssets& assets);

/// Builds level `level` in the current world beside its game manager and wires the manager's
/// references: the camera rig ("Camera Pivot" with the main camera, following the player), the
/// track ("Platforms", "Environment"), the crowd ("Spectators"), the level manager, the two racers
/// ("Player" and "Enemy", side by side on the start platform, each with its name tag) and the
/// racing interface.
void BuildLevelScene(int level, GameManager& gm, const SceneAssets& sceneAssets, GameAssets& assets);

/// What a program adds to the scenes built from content; each may be left empty.
struct ContentSceneHooks {
    /// Adds the publisher's managers to the loading scene (they keep themselves across loads).
    std::function<void()> services;
    /// Told the name of the loading scene or of a level scene as it is being built, before its
    /// objects (the game manager aside) exist; a run's trace notes scene loads with it.
    std::function<void(std::string_view sceneName)> sceneBuilt;
};

/// Registers the loading scene, the main scene and "A Level N" for every authored level, each
/// built from `sceneAssets`' content. `sceneAssets` and `assets` must outlive the world's scenes.
void RegisterContentScenes(engine::World& world, const SceneAssets& sceneAssets, GameAssets& assets,
                           ContentSceneHooks hooks = {});
