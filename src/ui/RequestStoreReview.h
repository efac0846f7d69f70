#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameManager;
class GameData;
namespace engine {
class GameObject;
}

/// The store-review prompt the game flow opens at fixed points of the player's career: a row of
/// stars, then the store page (submit) or a polite no. Submit and no-thanks answer it for good;
/// cancel only closes it.
class RequestStoreReview : public engine::Behaviour {
public:
    /// The lit stars of the rating row, in order.
    std::vector<engine::Ref<engine::GameObject>> starts;
    /// A second layout the code does not drive.
    engine::Ref<engine::GameObject> ios_panel;
    /// The prompt that is shown and hidden.
    engine::Ref<engine::GameObject> android_panel;
    int32_t selectedStar = 0;
    GameData* gameData = nullptr;

    void SetVariable(GameManager* gm);
    void OpenClosePanel(bool active);
    /// Lights stars 0 to id − 1.
    void OPENSTAR(int id);
    /// Marks the prompt answered, saves, closes and opens the application's store page.
    void SUBMIT();
    void NOTHANKS();
    void CANCEL();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Answered();
};
