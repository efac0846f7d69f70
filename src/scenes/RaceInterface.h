#pragma once

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "scenes/LevelEndPanels.h"
#include "vehicles/VehicleType.h"

class ControlPanel;
class GG_UI_CoinPanel;
class GG_UI_ProgressBar_Slider;
class GG_UI_Tutorial;
class RequestStoreReview;
class SettingsPanel;
class TapToStart;
class UIManager;
namespace engine {
class Button;
class Canvas;
}  // namespace engine

/// One selection button of the row, as the level offers it.
struct SelectButtonLook {
    VehicleType vehicleType = VehicleType::Null;
    /// The caption under the picture (the kind's display name).
    std::string label;
    engine::SpritePtr selected;
    engine::SpritePtr unselected;
};

/// What the racing interface of a level shows.
struct RaceInterfaceLook {
    /// In row order; 1 to 6 buttons lay out in lines of 3 (4 in two lines of 2).
    std::vector<SelectButtonLook> buttons;
    /// The game's name, large on the start screen.
    std::string title;
    std::string tapToStartText = "TAP TO START";
    engine::SpritePtr coinIcon;
    /// The perfect meter.
    LevelEndLook levelEnd;
};

/// The racing interface of a level scene, as built: the interface registry and its panels.
struct RaceInterface {
    engine::Canvas* canvas = nullptr;
    UIManager* uIManager = nullptr;
    ControlPanel* controlPanel = nullptr;
    TapToStart* tapToStart = nullptr;
    GG_UI_CoinPanel* coinPanel = nullptr;
    GG_UI_ProgressBar_Slider* progressBar = nullptr;
    PerfectManager* perfectManager = nullptr;
    GG_UI_WinPanel* winPanel = nullptr;
    GG_UI_LosePanel* losePanel = nullptr;
    GG_UI_Tutorial* tutorialPanel = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    RequestStoreReview* requestStoreReview = nullptr;
};

/// Reference units of the interface canvas (a portrait phone), bottom-left origin.
inline constexpr float kInterfaceWidth = 1080.0f;
inline constexpr float kInterfaceHeight = 1920.0f;

/// Builds the interface canvas of a level scene in the current world: the selection row at the
/// bottom (hidden until the level starts), the coin panel, the progress bar and the perfect meter
/// at the top (all hidden), the full-screen start screen over them, whose press is the start tap,
/// and the win and lose panels over everything (hidden).
/// Every button click is bound to its operation here. The camera that decides whether the screen
/// is wide must exist already.
RaceInterface BuildRaceInterface(const RaceInterfaceLook& look);
