#pragma once

#include "core/State.h"
#include "core/StatedBehaviour.h"
#include "platform/scene/Ref.h"

class CharacterShop;
class ControlPanel;
class GameManager;
class GG_UI_CoinPanel;
class GG_UI_LosePanel;
class GG_UI_ProgressBar_Slider;
class GG_UI_Tutorial;
class GG_UI_WinPanel;
class PerfectManager;
class RequestStoreReview;
class TapToStart;
class VehicleShop;

/// The registry of a level scene's interface: every panel, reached as `gm.uIManager->panel` by
/// whoever receives the game manager. It has no behaviour of its own and never enters a state;
/// the scene builder sets the references, the code never assigns them.
class UIManager : public StatedBehaviour {
public:
    engine::Ref<ControlPanel> controlPanel;
    engine::Ref<PerfectManager> perfectManager;
    engine::Ref<TapToStart> tapToStart;
    engine::Ref<GG_UI_WinPanel> winPanel;
    engine::Ref<GG_UI_LosePanel> losePanel;
    engine::Ref<GG_UI_ProgressBar_Slider> progressBar;
    engine::Ref<GG_UI_Tutorial> tutorialPanel;
    engine::Ref<GG_UI_CoinPanel> coinPanel;
    engine::Ref<VehicleShop> vehicleShop;
    engine::Ref<CharacterShop> characterShop;
    engine::Ref<RequestStoreReview> requestStoreReview;

    /// Handed the game manager like every game component; needs nothing from it.
    void SetVariable(GameManager* gm);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Base of interface states (the game defines none yet).
class UIManagerState : public State {
public:
    explicit UIManagerState(UIManager& manager);

protected:
    UIManager& manager;
};
