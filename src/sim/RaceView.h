#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class AIVehicleController;
class GG_UI_LosePanel;
class GG_UI_WinPanel;
class GameManager;
class LevelManager;
class Platform;
class RequestStoreReview;
class SelectButton;
class TapToStart;
class VehicleController;
class VehicleSystem;
namespace engine {
class GameObject;
class World;
}

/// What a player sees of the level scene that is running: the start screen, the selection
/// buttons, both racers and the level manager, found again whenever a new scene has loaded.
/// The presses go through the interface's pointer path, as a finger's would.
class RaceView {
public:
    /// Looks the scene up again if it changed since the last call; true when it did.
    bool Refresh(engine::World& world);

    GameManager* Game() const;
    LevelManager* Level() const;
    TapToStart* StartScreen() const;
    VehicleSystem* Player() const;
    VehicleSystem* Enemy() const;
    AIVehicleController* Opponent() const;
    /// The platform under the player's racer (none before the level starts).
    Platform* PlayerPlatform() const;
    /// A level scene whose start screen still waits for its tap.
    bool WaitingForTap() const;

    /// Taps the start screen where it shows; true when the start button took the press. A review
    /// prompt over the start screen (at the 11th and 21st play) is first closed with its X, as a
    /// player who would rather race closes it: it asks again at the 21st.
    bool TapStart() const;
    /// The store-review prompt shows over the start screen.
    bool ReviewPromptShown() const;
    /// Presses the first selection button of that kind where it shows; true when the button took
    /// the press (false while hidden, switched off, covered or absent).
    bool Press(VehicleType kind) const;
    SelectButton* ButtonOf(VehicleType kind) const;
    /// The kind of the selection button the teaching hand taps on; Null while no hand shows.
    VehicleType HandPointsAt() const;
    /// The kinds of the selection row, in row order.
    std::vector<VehicleType> RowKinds() const;

    // The level-end panels. A press returns true when it reached its control; the lose panel's
    // two return true only when the panel acted on it (its 2 s gate drops a tap within 2 s of
    // the last one heard).
    GG_UI_WinPanel* WinPanel() const;
    GG_UI_LosePanel* LosePanel() const;
    /// The win panel is on screen (from the reward being shown until the next scene).
    bool WinShown() const;
    /// The lose panel is on screen.
    bool LoseShown() const;

    /// The win panel shows its reward and nothing has been taken yet.
    bool RewardOffered() const;
    /// The reward was taken, one way or another (it may still be counting up).
    bool RewardTaken() const;
    /// Presses the plain reward button (GET).
    bool TakeReward() const;
    /// The needle's angle in degrees, and the multiplier of the zone under it (1 at exactly 0).
    float Needle() const;
    int NeedleMultiplier() const;
    /// The multiplier offer can be pressed (the reward is offered and the offer shows).
    bool CanClaim() const;
    /// Presses the multiplier offer: the needle stops and its ad is asked for.
    bool PressClaim() const;
    /// The doubling offer can be pressed (it goes inert when its ad cannot pay).
    bool CanDouble() const;
    bool PressDouble() const;

    /// The lose panel's rescue is live: the continue button shows and takes presses.
    bool RescueOffered() const;
    /// Presses continue; true when the panel acted on it (asked for the rescue's ad, or, with none
    /// ready, ended the offer).
    bool PressContinue() const;
    /// The lose panel shows a way to give up (the no-thanks or the restart button).
    bool CanGiveUp() const;
    /// Presses that button; true when the panel gave up.
    bool GiveUp() const;

private:
    engine::GameObject* ShownReviewPrompt() const;

    engine::Ref<GameManager> game;
    engine::Ref<LevelManager> level;
    engine::Ref<TapToStart> startScreen;
    engine::Ref<VehicleController> player;
    engine::Ref<AIVehicleController> enemy;
    /// The interface's own (shown or not), so that a tap does not search the scene for it.
    engine::Ref<RequestStoreReview> review;
};
