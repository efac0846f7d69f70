/*
 * Sizes its own rectangle from the canvas at start: a 1080 by 1920 canvas gives 1920 by 1920. If
 * either rectangle is missing, nothing changes.
 */
#include "devtools/SplashScreenLayout.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void SplashScreenLayout::OnStart() {
    engine::RectTransform* canvas = canvasRectTransform.Get();
    engine::RectTransform* own = GetGameObject().GetComponent<engine::RectTransform>();
    if (!canvas || !own) return;
    const engine::Rect area = canvas->GetRect();
    const float side = std::max(area.width, area.height);
    own->SetSizeDelta({side, side});
}
