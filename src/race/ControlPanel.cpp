#include "race/ControlPanel.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "race/SelectButton.h"

void ControlPanel::OnCreate() {
    if (!controlPanel) return;
    engine::Transform& row = controlPanel->GetTransform();

    // Tablet-like screens: lift the row clear of the bottom edge.
    engine::Camera* camera = engine::Camera::Main();
    if (camera && camera->Aspect() >= kWideAspect) {
        if (engine::RectTransform* rect = controlPanel->GetComponent<engine::RectTransform>()) {
            if (selectButtons.size() < 4) {
                engine::Vec3 p = row.Position();
                row.SetPosition({p.x, 400.0f, p.z});
            } else {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, 440.0f});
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
