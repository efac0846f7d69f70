#pragma once

#include <string>
#include <string_view>

/// The scenes of the game, by name. The loading scene is the program's first scene.
inline constexpr std::string_view kLoadingSceneName = "Loading";
inline constexpr std::string_view kMainSceneName = "Main";
/// A level's scene: this prefix and the level number in decimal, no leading zeros.
inline constexpr std::string_view kLevelScenePrefix = "A Level ";

/// "A Level 7" for level 7.
inline std::string LevelSceneName(int level) { return std::string(kLevelScenePrefix) + std::to_string(level); }
