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
    /// Where a wide screen puts the row, in the canvas's reference units: a row of fewer than four
    /// buttons with its centre this high above the canvas's bottom edge...
    static constexpr float kWideLift = 400.0f;
    /// ...a larger row at this anchored height.
    static constexpr float kWideLiftTwoLines = 440.0f;

    void OpenClosePanel(bool active);
    void OpenPanel();
    void ClosePanel();

protected:
    void OnCreate() override;
};
