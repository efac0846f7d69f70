#pragma once

#include "platform/render/Sprite.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

namespace engine {
class Image;
}  // namespace engine

/// One selection button, bound to one vehicle kind. "Selected" means its image shows the
/// selected picture; nothing else stores it.
class SelectButton : public engine::Behaviour {
public:
    VehicleType vehicleType = VehicleType::Null;
    engine::Ref<engine::Image> buttonImage;
    engine::SpritePtr s_selected;
    engine::SpritePtr s_unselected;

    /// Scale of the marked button's image node.
    static constexpr float kSelectedScale = 1.3f;

    /// The press: un-mark every button, raise the vehicle change, then mark this one. Pressing the
    /// marked button does nothing.
    void SelectedButton();
    /// Shows the unselected picture at scale 1.
    void UnselectedButton();
    /// Marks this button one frame later without raising anything.
    void SetSelectButtonImage();
    bool IsSelected() const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence f_Wait();
    void ShowSelected();
};
