#include "scenes/JuiceBuilder.h"

#include "platform/render/Effect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/CameraManager.h"
#include "race/CameraShake.h"
#include "race/RightKindBurst.h"
#include "race/SpeedLines.h"
#include "scenes/SceneAssets.h"
#include "track/EffectPool.h"
#include "vehicles/VehicleSystem.h"

namespace {

/// The burst's size against the built-in fireworks: a pop around the racer, not a sky show.
constexpr float kBurstScale = 0.5f;
constexpr float kBurstSeconds = 0.3f;
const engine::Color kSpeedLine{1.0f, 1.0f, 1.0f, 0.55f};

}  // namespace

void BuildRaceJuice(VehicleSystem& player, CameraManager& rig, const SceneAssets& assets) {
    rig.GetGameObject().AddComponent<CameraShake>();

    auto* burst = engine::GameObject::Create("Right Kind Burst")->AddComponent<RightKindBurst>();
    burst->racer = &player;
    // A pool of its own: the track's pool keeps to the terrain's splashes and sparks.
    burst->pool = engine::GameObject::Create("Juice Effects")->AddComponent<EffectPool>();
    burst->burst = engine::Prefab("RightKindBurst", [](engine::GameObject& root) {
        root.GetTransform().SetLocalScale({kBurstScale, kBurstScale, kBurstScale});
        root.AddComponent<engine::Effect>("fireworks", engine::Color::White(), kBurstSeconds, false);
    });
    for (const VehicleContent& v : assets.GetContent().vehicles) burst->colors.emplace_back(v.kind, v.color);

    auto* lines = engine::GameObject::Create("Speed Lines")->AddComponent<SpeedLines>();
    lines->racer = &player;
    lines->Build(assets.Material(kSpeedLine));
}
