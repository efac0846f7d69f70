// A racing frame of the game's own race simulation: two racers (the player's, switching to each
// platform's kind as it enters it, and the opponent with its decision loop) on a small track of
// twelve platforms per lane, one physics step per frame. Racers that pass the last platform are
// put back on the first, so the race never ends; the opponent's multiplier is reset there too.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/World.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "core/State.h"
#include "race/AIVehicleController.h"
#include "support/AllocationCounter.h"
#include "support/BulletAllocationCounter.h"
#include "track/Platform.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace {

using namespace engine;

// Serves both as the world's fixed step and as the time handed to Tick; the two have to stay
// equal, as that is what gives one physics step per frame.
constexpr float kStep = 0.02f;
constexpr int kPlatformsPerLane = 12;
constexpr float kPlatformLength = 30.0f;
constexpr float kLanes[2] = {3.0f, -3.0f};  // player, opponent
constexpr int kTriggerLayer = 8;
// Works out to 12 * 30 - 10 = 350. The last platform spans z 330 to 360, so a racer is sent back
// while still 10 units short of its end.
constexpr float kTrackEnd = kPlatformsPerLane * kPlatformLength - 10.0f;
// Platforms take their kind from this order by i % 3. Twelve divides evenly by three, so the wrap
// from the last platform (SpeedBoat) to the first (Motorcycle) also asks for a new kind.
const VehicleType kKinds[] = {VehicleType::Motorcycle, VehicleType::SUV, VehicleType::SpeedBoat};

/// Switches the player to each platform's optimal kind as it enters it.
class EagerPlayer {
public:
    // The event is handed a pointer to this object, so the destructor has to take the same handler
    // off again.
    EagerPlayer() { EventManager::VehicleSetPlatform.Add(this, &EagerPlayer::Entered); }
    ~EagerPlayer() { EventManager::VehicleSetPlatform.Remove(this, &EagerPlayer::Entered); }
private:
    void Entered(Platform* p) {
        EventManager::VehicleChange.Raise(p->optimalType);
    }
};

Prefab ModelPrefab(VehicleType kind) {
    return Prefab(std::string(ToString(kind)), [kind](GameObject& root) {
        auto* model = root.AddComponent<VehicleObject>(kind);
        GameObject* mesh = GameObject::Create("mesh", &root.GetTransform());
        GameObject* wheels = GameObject::Create("Wheels", &mesh->GetTransform());
        // The first element spells out Vec3 to fix the list's type; the bare braces after it could
        // not be deduced on their own.
        for (Vec3 mount : {Vec3{-0.6f, -0.2f, 1.1f}, {0.6f, -0.2f, 1.1f}, {-0.6f, -0.2f, -1.1f}, {0.6f, -0.2f, -1.1f}}) {
            GameObject* w = GameObject::Create("wheel", &wheels->GetTransform());
            w->GetTransform().SetLocalPosition(mount);
            auto* wc = GameObject::Create("collider", &w->GetTransform())->AddComponent<WheelCollider>();
            wc->SetRadius(0.35f);
            wc->SetSuspensionDistance(0.2f);
            GameObject::Create("visual", &w->GetTransform());
        }
        model->mesh = &mesh->GetTransform();
        model->AutoWire();
    });
}

struct Race {
    Race() {
        Log::SetConsoleLevel(Log::Level::Error);
        Preferences::OpenInMemory();
        Services::InstallLocal(ServiceSettings{});
        world.GetTime().fixedStep = kStep;

        GameObject* ground = world.CreateObject("ground");
        ground->GetTransform().SetPosition({0, -0.5f, kTrackEnd / 2});
        // The box is 1 high around y -0.5, so its top lies at y 0. Being 450 long around z 175, it
        // runs from -50 to 400, past both ends of the track.
        ground->AddComponent<BoxCollider>(Vec3{20, 1, kTrackEnd + 100});
        for (int lane = 0; lane < 2; ++lane)
            for (int i = 0; i < kPlatformsPerLane; ++i) {
                GameObject* o = world.CreateObject("platform");
                // Off while the collider, kind and rows are put on, and on again at the end, so
                // that activation meets a finished platform.
                o->SetActive(false);
                o->SetLayer(kTriggerLayer);
                o->GetTransform().SetPosition({kLanes[lane], 0, kPlatformLength * (i + 0.5f)});
                o->AddComponent<BoxCollider>(Vec3{4, 4, kPlatformLength}, Vec3::Zero(), true);
                auto* p = o->AddComponent<Platform>(i == 0 ? PlatfromType::Start : PlatfromType::Road);
                p->optimalType = kKinds[i % 3];
                std::vector<PlatformData> rows;
                // Every platform has a row for each kind, 22 for its optimal one and 9 for the
                // others: platform 4 has 4 % 3 = 1, so SUV gets 22, Motorcycle and SpeedBoat 9.
                for (VehicleType k : kKinds) rows.push_back({std::string(ToString(k)), k, k == p->optimalType ? 22.0f : 9.0f});
                p->SetPlatformDatas(std::move(rows));
                o->SetActive(true);
                if (i == 0 && lane == 0) start = p;
            }

        GameObject* managers = world.CreateObject("managers");
        // Race does not switch this object on again; both managers serve here as holders of the
        // references and kinds that the start events pass on.
        managers->SetActive(false);
        gm = managers->AddComponent<GameManager>();
        level = managers->AddComponent<LevelManager>();
        gm->levelManager = level;
        gm->gameData = &gameData;
        level->optimalTypes.assign(std::begin(kKinds), std::end(kKinds));
        for (int lane = 0; lane < 2; ++lane) {
            GameObject* r = world.CreateObject(lane == 0 ? "player" : "opponent");
            r->SetLayer(kRacerLayer);
            r->GetTransform().SetPosition({kLanes[lane], 0.6f, 2});
            r->AddComponent<BoxCollider>(Vec3{1.5f, 1, 3})->SetFriction(0.0f);
            auto* rb = r->AddComponent<Rigidbody>();
            GameObject* models = world.CreateObject("models", &r->GetTransform());
            auto* system = r->AddComponent<VehicleSystem>();
            system->rb = rb;
            system->parentVehicles = &models->GetTransform();
            system->stabilizerLayerMask = LayerBit(0);
            for (VehicleType k : kKinds) system->vehiclePrefabs.push_back({k, ModelPrefab(k)});
            if (lane == 0) {
                auto* c = r->AddComponent<VehicleController>();
                c->vehicle = system;
                gm->player = c;
            } else {
                auto* c = r->AddComponent<AIVehicleController>();
                c->vehicle = system;
                gm->enemy = c;
            }
            // Index 0 is the player and 1 the opponent; Frame relies on that order.
            racers.push_back(system);
        }
        // The start events go out in a fixed order with a tick between them: the references in gm,
        // then the starting kind and platform, then the signal to race. The fields of gm have to
        // be filled before the first.
        world.Tick(kStep);
        EventManager::SetVariable.Raise(gm);
        world.Tick(kStep);
        EventManager::VehicleStart.Raise(level->startVehicleType, start, level->optimalTypes);
        world.Tick(kStep);
        EventManager::VehicleStartRace.Raise();
    }
    // The body runs before the members are destroyed, so the world is torn down after the services
    // and preferences have gone.
    ~Race() {
        Services::Uninstall();
        Preferences::CloseCurrent();
    }

    /// One racing frame; laps wrap round before the last platform.
    void Frame() {
        for (size_t i = 0; i < racers.size(); ++i) {
            Transform& t = racers[i]->GetTransform();
            const Vec3 p = t.Position();
            // Checked before the tick, so the step already runs from the new place. Keeping x and
            // y holds the racer in its lane; z returns to 2, where the constructor put it.
            if (p.z > kTrackEnd) {
                t.SetPosition({p.x, p.y, 2});
                if (i == 1) racers[i]->speedMultiple = 1.05f;
            }
        }
        world.Tick(kStep);
    }

    World world;
    GameData gameData;
    GameManager* gm = nullptr;
    LevelManager* level = nullptr;
    Platform* start = nullptr;
    std::vector<VehicleSystem*> racers;
};

// Frames in which no racer changed state (no kind switch, nothing ends) are the steady racing
// frames that must not allocate; a switch pays for its fresh state object, the engine's
// (de)activation of two model subtrees and the haptic tick, and is counted apart.
void BM_RaceFrame(benchmark::State& state) {
    // Declared before race so that it is listening when the constructor raises the start events,
    // and is still there while the race is torn down.
    EagerPlayer eager;
    Race race;
    for (int i = 0; i < 3000; ++i) race.Frame();  // a minute of racing: several laps, every list at size
    long long steadyFrames = 0, steadyAllocations = 0, switches = 0, switchAllocations = 0;
    for (auto _ : state) {
        // Only the addresses are kept, to compare after the frame; a switch may free the old
        // state, so they must not be dereferenced.
        const State* before[2] = {race.racers[0]->currentState.get(), race.racers[1]->currentState.get()};
        const long long allocationsBefore = bench::Allocations();
        race.Frame();
        const long long allocations = bench::Allocations() - allocationsBefore;
        // Gives 0, 1 or 2, and the whole frame's allocations then go to one side. If both racers
        // switch in a frame with 40 allocations, that frame averages 20 per switch.
        const int changed = (race.racers[0]->currentState.get() != before[0]) + (race.racers[1]->currentState.get() != before[1]);
        if (changed == 0) {
            ++steadyFrames;
            steadyAllocations += allocations;
        } else {
            switches += changed;
            switchAllocations += allocations;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    // A run without a steady frame, or below without a switch, reports 0 instead of dividing by
    // zero.
    state.counters["allocs/steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["allocs/switch"] = switches ? static_cast<double>(switchAllocations) / static_cast<double>(switches) : 0.0;
    state.counters["switches/frame"] = static_cast<double>(switches) / frames;
    state.SetLabel(bench::BulletCounting());
}
BENCHMARK(BM_RaceFrame);

}  // namespace

BENCHMARK_MAIN();
