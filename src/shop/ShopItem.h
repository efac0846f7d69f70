#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

class ShopPanel;

/// One tile of a shop's item row: a vehicle kind or a driver. Its tap tells the panel, which
/// unselects the whole row before this tile selects itself, so exactly one tile stays selected.
class ShopItem : public engine::Behaviour {
public:
    engine::Ref<ShopPanel> shopPanel;
    /// Scaled up while selected.
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Image> itemImage;
    /// "Lvl N" over the lock.
    engine::Ref<engine::Text> unlockLevelText;
    engine::Ref<engine::GameObject> unselectBackground;
    engine::Ref<engine::GameObject> selectBackground;
    /// Something here can be bought now.
    engine::Ref<engine::GameObject> attention;
    /// The item in use.
    engine::Ref<engine::GameObject> purchased;
    /// Unlocked by the social-video page.
    engine::Ref<engine::GameObject> tiktok;
    /// The lock overlay.
    engine::Ref<engine::GameObject> close;
    /// Index of the item in its shop's data.
    int id = 0;
    bool isClose = false;
    bool isAttention = false;
    bool isTiktok = false;

    void SetItem(std::shared_ptr<const engine::Sprite> sprite);
    void SetActiveAttention(bool value);
    void SetActiveTiktok(bool value);
    void SetActivePurchased(bool value);
    /// Level 0 shows the lock without a level.
    void SetActiveLock(bool value, int unlockLevel);
    /// The tile's tap.
    void SELECTEVENT();
    void Select();
    void Unselect();
};
