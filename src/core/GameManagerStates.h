#pragma once

#include "core/State.h"

class GameManager;

/// A state of the game flow; remembers its owner.
class GameManagerState : public State {
public:
    explicit GameManagerState(GameManager& gm);

protected:
    GameManager& gm;
};

/// Level start: reports it, may open the store-review prompt, then hands out the scene's
/// references (SetVariable at once, AwakeGame a frame later, StartGame a frame after that).
class GameManager_Start final : public GameManagerState {
public:
    using GameManagerState::GameManagerState;
    void OnStateEnter() override;
};

/// Loads the record and opens the player's current level.
class GameManager_Loading final : public GameManagerState {
public:
    using GameManagerState::GameManagerState;
    void OnStateEnter() override;
};

/// The main scene: nothing happens.
class GameManager_Main final : public GameManagerState {
public:
    using GameManagerState::GameManagerState;
};

/// A won level: advances the counters (the authored levels in order, then the replay list,
/// cycling), saves and loads the next level's scene.
class GameManager_WinGame final : public GameManagerState {
public:
    using GameManagerState::GameManagerState;
    void OnStateEnter() override;
};

/// A lost level: counts the game, saves and plays the same level again.
class GameManager_LoseGame final : public GameManagerState {
public:
    using GameManagerState::GameManagerState;
    void OnStateEnter() override;
};

/// The store-review prompt opens at the start of the 12th game whatever the player answered
/// before, and at the start of the 22nd unless the player has answered; never offline.
bool ShouldOpenStoreReview(int playGameCount, bool requestReview, bool networkReachable);
