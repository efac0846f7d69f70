#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The small coin balance widget shown while a level waits for its start tap (and in the shops).
class GG_UI_CoinPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> coinPanel;
    engine::Ref<engine::Text> coinText;

    void OpenClosePanel(bool active);
    /// Shows or hides, then writes the balance either way.
    void OpenClosePanel(bool active, int coin);
    /// Plain decimal digits, a leading '-' when negative, no grouping.
    void WriteCoin(int coin);
    void OpenPanel();
    void ClosePanel();
};
