#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
}  // namespace engine

class SelectButton;

/// The row of vehicle-selection buttons: shown while a race runs, hidden at its end. The buttons
/// are the row node's direct children; the row itself keeps no list of kinds.
class ControlPanel : public engine::Behaviour {
public:
    /// The row's node; its children carry the buttons.
    engine::Ref<engine::GameObject> controlPanel;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    /// In child order, rebuilt when the component is created; a child without a button leaves an
    /// empty entry.
    std::vector<engine::Ref<SelectButton>> selectButtons;

    /// Screens at least this wide (width over height) move the row up.
    static constexpr float kWideAspect = 0.74f;

    void OpenClosePanel(bool active);
    void OpenPanel();
    void ClosePanel();

protected:
    void OnCreate() override;
};
