#pragma once

struct GameAssets;
class DevTool;

namespace engine {
class Transform;
}

/// Builds the developer menu of a level scene on a canvas of its own, over the race: a hidden
/// button in the top-left corner that opens it (F1 on the desktop), and the menu with its pages:
/// the coins (an input field and RESET SHOP), the level select (one entry per level of
/// `levelCount`), the transform page moving `target` (may be null) with six sliders, the A/B
/// groups, the frame-rate label, and SAVE, RESTART and CLOSE. Left out of a player's release
/// (RACER_DEV_TOOLS off), where it builds nothing and returns null.
DevTool* BuildDevTool(GameAssets& assets, int levelCount, engine::Transform* target);

/// Whether this build has the developer menu (RACER_DEV_TOOLS).
bool DevToolsBuiltIn();
