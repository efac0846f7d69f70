#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class ShopPanel;

/// One tile of the vehicle shop's skin row, showing a preview of the skin. Like ShopItem without
/// the social-video badge and without a level on its lock.
class ShopSkin : public engine::Behaviour {
public:
    engine::Ref<ShopPanel> shopPanel;
    engine::Ref<engine::Transform> panel;
    /// Receives the skin's preview.
    engine::Ref<engine::Transform> skinArea;
    engine::Ref<engine::GameObject> unselectBackground;
    engine::Ref<engine::GameObject> selectBackground;
    engine::Ref<engine::GameObject> attention;
    engine::Ref<engine::GameObject> purchased;
    engine::Ref<engine::GameObject> close;
    /// The skin's index.
    int id = 0;
    bool isClose = false;
    bool isAttention = false;

    /// Replaces the preview under `skinArea` with a new one built from `preview`: a tile shows
    /// one skin, whichever vehicle filled it before.
    void SetItem(const engine::Prefab& preview);
    void SetActiveAttention(bool value);
    void SetActivePurchased(bool value);
    void SetActiveLock(bool value);
    void SELECTEVENT();
    void Select();
    void Unselect();
};
