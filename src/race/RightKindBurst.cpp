/*
 * Each frame it compares the racer's kind with the optimal kind of the road platform under it and
 * shows one coloured burst on a match.
 */
#include "race/RightKindBurst.h"

#include "platform/render/Effect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "track/EffectPool.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

void RightKindBurst::OnFrame() {
    const VehicleSystem* r = racer.Get();
    Platform* platform = r ? r->currentPlatform.Get() : nullptr;
    if (!platform || platform == celebrated.Get() || platform->platfromType != PlatfromType::Road) return;
    if (r->currentVehicleType != platform->optimalType) return;
    // Remembered before the effect is shown, so a showing that yields no object is not tried again
    // on the next frame.
    celebrated = platform;
    engine::GameObject* shownBurst = EffectPool::ShowEffect(pool.Get(), burst, r->GetTransform().Position());
    if (!shownBurst) return;
    ++shown;
    if (auto* effect = shownBurst->GetComponent<engine::Effect>())
        for (const auto& [kind, color] : colors)
            if (kind == r->currentVehicleType) effect->SetColor(color);
}
