#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Scalar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Effect.h"
#include "platform/scene/Prefab.h"
#include "vehicles/RaceScene.h"

namespace test {

/// Scenes for the track's zones and hazards: the race fixture's racers (real simulation and
/// controllers) on a start platform, plus zone volumes and effect templates built in code.
struct ZoneScene : RaceScene {
    Platform* start = nullptr;
    std::vector<VehicleType> kinds;

    /// A volume with component T on the trigger layer (solid when `trigger` is false), centred on
    /// `center`.
    template <class T>
    T* Zone(const std::string& name, engine::Vec3 center, engine::Vec3 size, bool trigger = true) {
        engine::GameObject* o = world->CreateObject(name);
        o->SetLayer(trigger ? kTriggerLayer : kGroundLayer);
        o->GetTransform().SetPosition(center);
        o->AddComponent<engine::BoxCollider>(size, engine::Vec3::Zero(), trigger);
        return o->AddComponent<T>();
    }

    /// A start platform over a wide stretch, offering every kind of `levelKinds` at `speed`, the
    /// first one optimal; racers added afterwards are set up by Begin.
    void Track(std::vector<VehicleType> levelKinds, float speed = 20.0f) {
        kinds = std::move(levelKinds);
        std::vector<PlatformData> rows;
        for (VehicleType kind : kinds) rows.push_back({std::string(ToString(kind)), kind, speed});
        start = AddPlatform("start", PlatfromType::Start, kinds.front(), rows, -200.0f, 400.0f);
    }
    /// Hands out the references and starts the level in `startKind`. The opponent's own decisions
    /// are switched off, so each test sets its kinds itself.
    void Begin(VehicleType startKind) {
        HandOut(kinds);
        StartLevel(startKind, start);
        if (AIVehicleController* ai = gm->enemy.Get()) {
            ai->aiControl = false;
            ai->StopSequence(ai->cor_aiControl);
        }
    }

    /// A one-object effect template.
    static engine::Prefab EffectPrefab(const std::string& name, const std::string& kind) {
        return engine::Prefab(name, [kind](engine::GameObject& root) {
            root.AddComponent<engine::Effect>(kind, engine::Color::White(), 2.0f);
        });
    }
    /// Live objects named `name` (active or not).
    size_t CountObjects(const std::string& name) const {
        size_t n = 0;
        for (const auto& o : world->Objects())
            if (o && !o->IsDestroyRequested() && o->Name() == name) ++n;
        return n;
    }
    size_t ActiveObjects(const std::string& name) const {
        size_t n = 0;
        for (const auto& o : world->Objects())
            if (o && !o->IsDestroyRequested() && o->ActiveInHierarchy() && o->Name() == name) ++n;
        return n;
    }

    /// Haptic presets played so far of that name ("selection", "soft_impact"…).
    size_t Presets(const std::string& preset) const {
        size_t n = 0;
        for (const auto* call : services->recorder->CallsOf("haptics", "PlayPreset"))
            if (call->ArgText("preset") == preset) ++n;
        return n;
    }

    /// Degrees of nose-down pitch of a node (negative: nose up), from its forward direction.
    static float Pitch(const engine::Transform& t) {
        const engine::Vec3 f = t.Forward();
        return std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z)) * engine::kRadToDeg;
    }
};

}  // namespace test
