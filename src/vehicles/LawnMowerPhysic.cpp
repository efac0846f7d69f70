/*
 * Compares the racer's current kind with its platform's optimal one each frame and switches the
 * effect to match.
 */
#include "vehicles/LawnMowerPhysic.h"

#include "platform/scene/GameObject.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

void LawnMowerPhysic::OnFrame() {
    engine::GameObject* effect = vfx.Get();
    VehicleSystem* racer = vehicle.Get();
    if (!effect || !racer) return;
    const Platform* platform = racer->currentPlatform.Get();
    // Between platforms the effect keeps its last state instead of being hidden.
    if (!platform) return;
    effect->SetActive(racer->currentVehicleType == platform->optimalType);
}
