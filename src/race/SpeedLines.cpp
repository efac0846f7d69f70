#include "race/SpeedLines.h"

#include <cmath>
#include <string>

#include "bonus/PerfectManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "vehicles/VehicleSystem.h"

namespace {

/// Where line i runs beside the racer (x, y), where along its stretch it starts (0..1) and how
/// long it is: spread in a ring around the racer, clear of its body.
struct Lane {
    float x, y, phase, length;
};

Lane LaneOf(int i) {
    const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle: an even, unpatterned ring
    const float radius = 1.7f + 0.25f * static_cast<float>((i * 7) % 5);
    return {radius * std::cos(angle), 0.3f + 0.3f * radius * (1.0f + std::sin(angle)),
            static_cast<float>((i * 5) % SpeedLines::kLines) / SpeedLines::kLines, 1.4f + 0.5f * static_cast<float>(i % 3)};
}

}  // namespace

void SpeedLines::Build(const engine::MaterialPtr& material) {
    lines.clear();
    for (int i = 0; i < kLines; ++i) {
        engine::GameObject* line = engine::GameObject::Create("Line " + std::to_string(i), &GetTransform());
        const Lane lane = LaneOf(i);
        line->GetTransform().SetLocalScale({0.05f, 0.05f, lane.length});
        line->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, material);
        lines.emplace_back(&line->GetTransform());
    }
    Show(false);
}

bool SpeedLines::Wanted(float multiplier, float forwardSpeed) {
    return multiplier >= PerfectManager::kMaxSpeedMultiple - 1e-4f && forwardSpeed >= kMinimumSpeed;
}

void SpeedLines::Show(bool value) {
    showing = value;
    for (const auto& line : lines)
        if (engine::Transform* t = line.Get()) t->GetGameObject().SetActive(value);
}

void SpeedLines::OnAfterFrame() {
    const VehicleSystem* r = racer.Get();
    if (!r) return;
    const engine::Rigidbody* body = r->rb.Get();
    const bool wanted = Wanted(r->speedMultiple, body ? body->Velocity().z : 0.0f);
    if (wanted != showing) Show(wanted);
    if (!showing) return;
    GetTransform().SetPosition(r->GetTransform().Position());
    clock += engine::Time::FrameTime();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        engine::Transform* t = lines[static_cast<size_t>(i)].Get();
        if (!t) continue;
        const Lane lane = LaneOf(i);
        // From ahead of the racer back past it, then round again.
        const float travelled = std::fmod(lane.phase * kReach + clock * kRush, kReach);
        t->SetLocalPosition({lane.x, lane.y, kReach / 2 - travelled});
    }
}
