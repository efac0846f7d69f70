#include "race/ControlPanel.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "race/SelectButton.h"

void ControlPanel::OnCreate() {
    if (!controlPanel) return;
    engine::Transform& row = controlPanel->GetTransform();

    // Tablet-like screens: lift the row clear of the bottom edge. The height is in the canvas's
    // units, like every other placement of the interface, so the row sits as far up a small
    // window as up a device's screen instead of climbing over the racer.
    engine::Camera* camera = engine::Camera::Main();
    if (camera && camera->Aspect() >= kWideAspect) {
        if (engine::RectTransform* rect = controlPanel->GetComponent<engine::RectTransform>()) {
            if (selectButtons.size() < 4) {
                const engine::Canvas* canvas = controlPanel->GetComponentInParent<engine::Canvas>();
                const float unit = canvas ? canvas->ScaleFactor() : 1.0f;
                engine::Vec3 p = row.Position();
                row.SetPosition({p.x, kWideLift * unit, p.z});
            } else {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, kWideLiftTwoLines});
            }
        }
    }

    std::vector<engine::Ref<SelectButton>> rebuilt;
    rebuilt.reserve(row.ChildCount());
    for (size_t i = 0; i < row.ChildCount(); ++i)
        rebuilt.emplace_back(row.GetChild(i)->GetGameObject().GetComponent<SelectButton>());
    selectButtons = std::move(rebuilt);

    if (gridLayoutGroup) gridLayoutGroup->SetConstraintCount(selectButtons.size() == 4 ? 2 : 3);
}

void ControlPanel::OpenClosePanel(bool active) {
    if (active)
        OpenPanel();
    else
        ClosePanel();
}

void ControlPanel::OpenPanel() {
    if (controlPanel) controlPanel->SetActive(true);
}

void ControlPanel::ClosePanel() {
    if (controlPanel) controlPanel->SetActive(false);
}
