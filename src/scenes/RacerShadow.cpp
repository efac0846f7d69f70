#include "scenes/RacerShadow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/NearViewFade.h"
#include "scenes/SceneAssets.h"
#include "vehicles/VehicleObject.h"

namespace {

/// The outer ring's size: a little more than every model's footprint (1.3 × 2.6).
constexpr float kWidth = 2.0f;
constexpr float kLength = 3.2f;
/// Rings from the outside in, as fractions of the outer size.
constexpr std::array<float, 2> kRingSizes{1.0f, 0.66f};
/// A racer sunk this far under the floor (into water) casts nothing on it.
constexpr float kSunk = 0.3f;
/// Tops up to this far over the racer's underside still count as under it (a racer dipping into
/// the road on a hard landing).
constexpr float kReach = 0.5f;

}  // namespace

float RacerShadow::DarknessAt(float height) {
    if (height < -kSunk || height >= kFadeHeight) return 0.0f;
    const float fade = 1.0f - std::max(height, 0.0f) / kFadeHeight;
    return kDarkness * fade * fade;
}

void RacerShadow::OnEnable() { engine::RenderState::Of(GetWorld()).AddDrawListener(this); }

void RacerShadow::OnDisable() { engine::RenderState::Of(GetWorld()).RemoveDrawListener(this); }

void RacerShadow::OnWillDraw() {
    engine::Transform* node = blob.Get();
    if (!node) return;
    engine::Transform* body = racer.Get();
    std::optional<float> top;
    engine::Vec3 at;
    if (body && body->GetGameObject().ActiveInHierarchy() && ShowsAModel()) {
        at = body->Position();
        top = surface.TopBelow({at.x, at.y - kRideHeight, at.z}, kReach);
    }
    const float height = top ? at.y - kRideHeight - *top : kFadeHeight;
    float darkness = DarknessAt(height);
    // A racer faded out of the near view takes its shadow with it.
    if (NearViewFade* near = body ? body->GetGameObject().GetComponent<NearViewFade>() : nullptr) {
        if (near->IsActiveAndEnabled()) near->Apply();  // the fade may be told after the shadow
        darkness *= near->Visibility();
    }
    node->GetGameObject().SetActive(darkness > 0.0f);
    if (darkness <= 0.0f) return;
    const float slant = std::max(height, 0.0f) + kBodyMiddle;
    node->SetPosition({at.x + kSlantX * slant, *top + kLift, at.z + kSlantZ * slant});
    const float grow = 1.0f + kGrowth * std::max(height, 0.0f);
    node->SetLocalScale({grow, 1.0f, grow});
    // Each ring darkens what lies under it by the same share; together they reach `darkness`.
    const float share = 1.0f - std::pow(1.0f - darkness, 1.0f / static_cast<float>(rings.size()));
    for (const engine::Ref<engine::MeshRenderer>& ring : rings)
        if (engine::MeshRenderer* r = ring.Get()) r->GetMaterial().SetColor({0, 0, 0, share});
}

bool RacerShadow::ShowsAModel() const {
    const engine::Transform* node = models.Get();
    if (!node) return true;
    // A racer's models are all built and active; only the shown kind's mesh is.
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        const engine::GameObject& model = node->GetChild(i)->GetGameObject();
        const VehicleObject* vehicle = model.GetComponent<VehicleObject>();
        const engine::Transform* mesh = vehicle ? vehicle->mesh.Get() : nullptr;
        if (model.ActiveInHierarchy() && (!vehicle || (mesh && mesh->GetGameObject().ActiveInHierarchy()))) return true;
    }
    return false;
}

void AddRacerShadows(engine::Transform& parent, const TrackSurface& surface, const std::vector<ShadowCaster>& racers,
                     const SceneAssets& assets) {
    engine::GameObject* shadows = engine::GameObject::Create("Shadows", &parent);
    for (const ShadowCaster& caster : racers) {
        engine::Transform* racer = caster.racer;
        engine::GameObject* o = engine::GameObject::Create("Shadow " + racer->GetGameObject().Name(), &shadows->GetTransform());
        auto* shadow = o->AddComponent<RacerShadow>();
        shadow->racer = racer;
        if (caster.models) shadow->models = caster.models;
        shadow->surface = surface;
        engine::GameObject* blob = engine::GameObject::Create("Blob", &o->GetTransform());
        shadow->blob = &blob->GetTransform();
        for (float size : kRingSizes) {
            engine::GameObject* ring = engine::GameObject::Create("Ring", &blob->GetTransform());
            // A cylinder is 2 tall: this one is a disc a hundredth of a unit thick.
            ring->GetTransform().SetLocalScale({kWidth * size, 0.005f, kLength * size});
            shadow->rings.emplace_back(ring->AddComponent<engine::MeshRenderer>(
                engine::PrimitiveMesh::Cylinder, assets.Material({0, 0, 0, 0.1f})));
        }
        blob->SetActive(false);
    }
}
