#pragma once

#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// What the item and skin tiles share: marks shown or hidden when set, and the selected look
/// (its background, and the tile growing to 1.1 over 0.2 s in-sine; back to 1 over 0.1 s).
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void ShowSelected(const engine::Ref<engine::GameObject>& selectBackground,
                  const engine::Ref<engine::GameObject>& unselectBackground,
                  const engine::Ref<engine::Transform>& panel, bool selected);
