#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"

class GG_UI_LosePanel;
class GG_UI_WinPanel;
class PerfectManager;
namespace engine {
class Transform;
}

struct LevelEndLook {
    /// The meter's cells, in track order.
    std::vector<engine::Color> meterColors;
    /// Remarks for a broken streak.
    std::vector<std::string> notPerfectTexts;
    /// Platforms on the player's track: the meter has one cell fewer.
    int playerPlatforms = 1;
};

struct LevelEndPanels {
    PerfectManager* perfectManager = nullptr;
    GG_UI_WinPanel* winPanel = nullptr;
    GG_UI_LosePanel* losePanel = nullptr;
};

/// The perfect meter under the progress bar, and the win and lose panels over everything, all
/// hidden, with every button bound to its operation: on the win panel the plain reward (GET),
/// the needle's multiplier and the doubling offer; on the lose panel the continue, the give-up
/// and the restart. The meter is built before the start screen, the panels after it.
PerfectManager* BuildPerfectPanel(engine::Transform& canvas, const LevelEndLook& look);
LevelEndPanels BuildEndPanels(engine::Transform& canvas);
