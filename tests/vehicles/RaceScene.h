#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "race/AIVehicleController.h"
#include "track/Platform.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace test {

inline constexpr float kStep = 0.02f;
inline constexpr int kGroundLayer = 0;
/// Platform trigger volumes sit on a layer of their own, outside the stabiliser's mask.
inline constexpr int kTriggerLayer = 8;

/// A small track built in code: one physics step of 0.02 s per frame, in-memory preferences and
/// recording service stand-ins (the haptic ticks), a game manager and level manager that are
/// never enabled (they only carry references, as the scene's would), and helpers for ground,
/// platforms, kind models and racers.
struct RaceScene : ::testing::Test {
    std::unique_ptr<engine::World> world;
    engine::LocalServices* services = nullptr;
    GameData gameData;
    GameManager* gm = nullptr;
    LevelManager* level = nullptr;

    void SetUp() override {
        engine::Preferences::OpenInMemory();
        services = &engine::Services::InstallLocal(engine::ServiceSettings{});
        services->recorder->SetKeepCalls(true);
        world = std::make_unique<engine::World>();
        world->GetTime().fixedStep = kStep;
        engine::GameObject* holder = world->CreateObject("managers");
        holder->SetActive(false);  // carriers of references only: no flow of their own runs
        gm = holder->AddComponent<GameManager>();
        level = holder->AddComponent<LevelManager>();
        gm->levelManager = level;
        gm->gameData = &gameData;
    }
    void TearDown() override {
        world.reset();
        engine::Services::Uninstall();
        engine::Preferences::CloseCurrent();
    }

    /// Runs `frames` frames of one physics step each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(kStep);
    }
    float Now() const { return engine::Time::GameTime(); }

    /// A solid static box whose top face is at `top` (in its middle), spanning z from `z0` to `z1`,
    /// pitched by `pitch` degrees.
    engine::GameObject* Ground(float z0, float z1, float top = 0.0f, float pitch = 0.0f, float width = 20.0f) {
        engine::GameObject* g = world->CreateObject("ground");
        g->SetLayer(kGroundLayer);
        g->GetTransform().SetRotation(engine::Quat::Euler(pitch, 0.0f, 0.0f));
        g->GetTransform().SetPosition(engine::Vec3{0.0f, top, (z0 + z1) / 2} - g->GetTransform().Up() * 0.5f);
        g->AddComponent<engine::BoxCollider>(engine::Vec3{width, 1.0f, z1 - z0});
        return g;
    }

    /// A platform whose trigger spans z from `z0` to `z1`, over both lanes unless a lane (x, width)
    /// is given.
    Platform* AddPlatform(const std::string& name, PlatfromType role, VehicleType optimal,
                          std::vector<PlatformData> rows, float z0, float z1, float x = 0.0f, float width = 20.0f) {
        engine::GameObject* o = world->CreateObject(name);
        o->SetActive(false);  // role and table in place before the platform is created
        o->SetLayer(kTriggerLayer);
        o->GetTransform().SetPosition({x, 0.0f, (z0 + z1) / 2});
        auto* box = o->AddComponent<engine::BoxCollider>(engine::Vec3{width, 6.0f, z1 - z0}, engine::Vec3::Zero(), true);
        auto* platform = o->AddComponent<Platform>(role);
        platform->optimalType = optimal;
        platform->SetPlatformDatas(std::move(rows));
        platform->SetBoxCollider(box);
        o->SetActive(true);
        return platform;
    }

    /// A kind model: a VehicleObject with a "mesh" node and `wheels` wheels under "mesh/Wheels".
    static engine::Prefab ModelPrefab(VehicleType kind, int wheels = 2) {
        return engine::Prefab(std::string(ToString(kind)), [kind, wheels](engine::GameObject& root) {
            auto* model = root.AddComponent<VehicleObject>(kind);
            engine::GameObject* mesh = engine::GameObject::Create("mesh", &root.GetTransform());
            engine::GameObject* wheelRoot = engine::GameObject::Create("Wheels", &mesh->GetTransform());
            for (int i = 0; i < wheels; ++i) {
                engine::GameObject* wheel = engine::GameObject::Create("wheel", &wheelRoot->GetTransform());
                wheel->GetTransform().SetLocalPosition({0.0f, -0.2f, i == 0 ? 0.8f : -0.8f});
                engine::GameObject* collider = engine::GameObject::Create("collider", &wheel->GetTransform());
                auto* wc = collider->AddComponent<engine::WheelCollider>();
                wc->SetRadius(0.3f);
                engine::GameObject::Create("visual", &wheel->GetTransform());
            }
            model->mesh = &mesh->GetTransform();
            model->AutoWire();
        });
    }

    struct Racer {
        engine::GameObject* root = nullptr;
        VehicleSystem* system = nullptr;
        engine::Rigidbody* rb = nullptr;

        engine::Vec3 Position() const { return root->GetTransform().Position(); }
    };

    /// A racer on layer 6 at `position` (bottom of its 1 × 1 × 2 body at y − 0.5) with a model
    /// template for each of `kinds`; its controller is added by the caller (or none).
    Racer AddRacer(const std::string& name, engine::Vec3 position, const std::vector<VehicleType>& kinds) {
        Racer r;
        r.root = world->CreateObject(name);
        r.root->SetLayer(kRacerLayer);
        r.root->GetTransform().SetPosition(position);
        auto* box = r.root->AddComponent<engine::BoxCollider>(engine::Vec3{1.0f, 1.0f, 2.0f});
        box->SetFriction(0.0f);
        r.rb = r.root->AddComponent<engine::Rigidbody>();
        engine::GameObject* models = world->CreateObject("models", &r.root->GetTransform());
        r.system = r.root->AddComponent<VehicleSystem>();
        r.system->rb = r.rb;
        r.system->parentVehicles = &models->GetTransform();
        r.system->stabilizerLayerMask = engine::LayerBit(kGroundLayer);
        for (VehicleType kind : kinds) r.system->vehiclePrefabs.push_back({kind, ModelPrefab(kind)});
        return r;
    }
    Racer AddPlayer(const std::string& name, engine::Vec3 position, const std::vector<VehicleType>& kinds) {
        Racer r = AddRacer(name, position, kinds);
        auto* controller = r.root->AddComponent<VehicleController>();
        controller->vehicle = r.system;
        gm->player = controller;
        return r;
    }
    Racer AddOpponent(const std::string& name, engine::Vec3 position, const std::vector<VehicleType>& kinds) {
        Racer r = AddRacer(name, position, kinds);
        auto* controller = r.root->AddComponent<AIVehicleController>();
        controller->vehicle = r.system;
        gm->enemy = controller;
        return r;
    }

    /// The game's hand-out of references, with the level's kinds.
    void HandOut(std::vector<VehicleType> kinds) {
        level->optimalTypes = std::move(kinds);
        EventManager::SetVariable.Raise(gm);
    }
    /// What the level manager raises at level start.
    void StartLevel(VehicleType startKind, Platform* start) {
        EventManager::VehicleStart.Raise(startKind, start, level->optimalTypes);
    }

    size_t HapticTicks() const { return services->recorder->CallsOf("haptics", "PlayPreset").size(); }
};

/// Records raised events in order as "Event(argument)", with the game time of each.
class EventLog {
public:
    struct Entry {
        std::string what;
        float time;
    };

    EventLog() {
        EventManager::LevelManagerWin.Add(this, &EventLog::Win);
        EventManager::LevelManagerLose.Add(this, &EventLog::Lose);
        EventManager::VehicleSetPlatform.Add(this, &EventLog::SetPlatform);
        EventManager::AIVehicleSetPlatform.Add(this, &EventLog::AISetPlatform);
        EventManager::VehicleChange.Add(this, &EventLog::Change);
        EventManager::AIVehicleChange.Add(this, &EventLog::AIChange);
    }
    ~EventLog() {
        EventManager::LevelManagerWin.Remove(this, &EventLog::Win);
        EventManager::LevelManagerLose.Remove(this, &EventLog::Lose);
        EventManager::VehicleSetPlatform.Remove(this, &EventLog::SetPlatform);
        EventManager::AIVehicleSetPlatform.Remove(this, &EventLog::AISetPlatform);
        EventManager::VehicleChange.Remove(this, &EventLog::Change);
        EventManager::AIVehicleChange.Remove(this, &EventLog::AIChange);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    void Push(std::string what) { entries.push_back({std::move(what), engine::Time::GameTime()}); }
    static std::string NameOf(const Platform* p) { return p ? p->Name() : "none"; }
    void Win() { Push("Win"); }
    void Lose() { Push("Lose"); }
    void SetPlatform(Platform* p) { Push("SetPlatform(" + NameOf(p) + ")"); }
    void AISetPlatform(Platform* p) { Push("AISetPlatform(" + NameOf(p) + ")"); }
    void Change(VehicleType t) { Push("Change(" + std::string(ToString(t)) + ")"); }
    void AIChange(VehicleType t) { Push("AIChange(" + std::string(ToString(t)) + ")"); }
};

/// Rows for a platform: kind → speed.
inline std::vector<PlatformData> Rows(std::initializer_list<std::pair<VehicleType, float>> rows) {
    std::vector<PlatformData> out;
    for (auto [kind, speed] : rows) out.push_back({std::string(ToString(kind)), kind, speed});
    return out;
}

}  // namespace test
