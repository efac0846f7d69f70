// One physics step of a level-sized scene against a bare Bullet world stepping the same shapes,
// in one run: 60 static platform boxes, 60 trigger volumes over them, 2 racer bodies driven along
// the track by their velocity (4 ray-cast wheels each on ours), wrapping round at the end.
// BM_WheelRays / BM_BareBulletWheelRays: a wheel's ground query alone, short rays down onto the
// platforms at points spread along the track, through our query and the bare world's ray test.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/World.h"
#include "support/AllocationCounter.h"
#include "support/BulletAllocationCounter.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kPlatformsPerLane = 30;
constexpr float kPlatformLength = 20.0f;
constexpr float kLanes[2] = {-3.0f, 3.0f};
constexpr float kRacerSpeed = 20.0f;
// 30 * 20 - 5 = 595, while the platforms reach 600. A racer moves 0.4 a step and its box reaches
// 1.5 ahead of its centre, so it is still over the last platform when it is sent back.
constexpr float kTrackEnd = kPlatformsPerLane * kPlatformLength - 5.0f;
// 595 / (20 * 0.02) = 1487.5, cut to 1487, plus 1 gives 1488 steps. A lap starts at z = 2 and so
// is slightly shorter; with the 10 steps the warm-ups add, each racer has wrapped once.
constexpr int kStepsPerLap = static_cast<int>(kTrackEnd / (kRacerSpeed * kStep)) + 1;

// Shared by all volumes. BM_LevelStep sets it to zero after its warm-up, so that it counts the
// timed steps alone.
long long gCallbacks = 0;

/// Stands for a platform's behaviour: it hears every callback of its volume.
class PlatformVolume final : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++gCallbacks; }
    void OnTriggerStay(Collider&) override { ++gCallbacks; }
    void OnTriggerExit(Collider&) override { ++gCallbacks; }
};

/// The level built from engine components.
struct Level {
    // Builds 30 platforms per lane, each with a trigger volume as its child, then one racer per
    // lane. BareLevel repeats these sizes and positions by hand, so a change here must be made
    // there too or the two no longer compare.
    Level() {
        world.GetTime().fixedStep = kStep;
        GameObject* track = GameObject::Create("Platforms");
        for (float lane : kLanes)
            for (int i = 0; i < kPlatformsPerLane; ++i) {
                GameObject* p = GameObject::Create("platform", &track->GetTransform());
                // Centres at z = 10, 30 and so on to 590, so the 20-long boxes join end to end
                // from 0 to 600.
                p->GetTransform().SetLocalPosition({lane, 0, kPlatformLength * (i + 0.5f)});
                p->AddComponent<BoxCollider>(Vec3{4, 1, kPlatformLength});
                GameObject* v = GameObject::Create("volume", &p->GetTransform());
                // The volume is 2 high and centred 1.5 above the platform, so it spans y 0.5 to
                // 2.5, starting at the platform's top. A racer box at y = 1, 1 high, rests on the
                // platform and is inside the volume.
                v->GetTransform().SetLocalPosition({0, 1.5f, 0});
                v->AddComponent<BoxCollider>(Vec3{4, 2, kPlatformLength}, Vec3::Zero(), true);
                v->AddComponent<PlatformVolume>();
            }
        for (float lane : kLanes) {
            GameObject* r = GameObject::Create("racer");
            r->SetLayer(6);
            r->GetTransform().SetPosition({lane, 1.0f, 2});
            // Without friction on the box, contact with the platform does not work against the
            // speed that Step sets.
            r->AddComponent<BoxCollider>(Vec3{1.5f, 1, 3})->SetFriction(0.0f);
            auto* rb = r->AddComponent<Rigidbody>();
            // Leaves movement in y and z and rotation about x. BareLevel says the same with its
            // linear factor (0, 1, 1) and angular factor (1, 0, 0).
            rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                               RigidbodyConstraints::FreezeRotationZ);
            GameObject* model = GameObject::Create("model", &r->GetTransform());
            GameObject* wheels = GameObject::Create("Wheels", &model->GetTransform());
            for (Vec3 mount : {Vec3{-0.6f, -0.2f, 1.1f}, {0.6f, -0.2f, 1.1f}, {-0.6f, -0.2f, -1.1f}, {0.6f, -0.2f, -1.1f}}) {
                GameObject* w = GameObject::Create("wheel", &wheels->GetTransform());
                w->GetTransform().SetLocalPosition(mount);
                auto* wc = GameObject::Create("collider", &w->GetTransform())->AddComponent<WheelCollider>();
                wc->SetRadius(0.35f);
                // Radius 0.35 plus suspension 0.2 gives the 0.55 that the bare world's wheel rays
                // and kWheelRayLength use.
                wc->SetSuspensionDistance(0.2f);
            }
            racers.push_back(rb);
            lanes.push_back(lane);
        }
        physics = &PhysicsWorld::Of(world);
    }

    /// What the racers' own physics-step callbacks do, then the step.
    void Step() {
        // Velocities and positions are written before the physics step, which then works from
        // them. BareLevel::Step makes the same changes in the same order.
        for (size_t i = 0; i < racers.size(); ++i) {
            Rigidbody* rb = racers[i];
            Transform& t = rb->GetTransform();
            Vec3 p = t.Position();
            if (p.z > kTrackEnd) {
                t.SetPosition({lanes[i], p.y, 2});  // back to the start
                // A racer sent back skips the rest and keeps its velocity from the step before, so
                // it still moves in this step.
                continue;
            }
            Vec3 v = rb->Velocity();
            rb->SetVelocity({0, v.y, kRacerSpeed});
            Vec3 w = rb->AngularVelocity();
            // Takes 6% off the pitch rate each step, which leaves about 5% of it after 50 steps,
            // and stops any yaw.
            rb->SetAngularVelocity({w.x * 0.94f, 0, w.z});
            t.SetPosition({lanes[i], p.y, p.z});  // the lane lock
        }
        physics->PhysicsStep(kStep);
    }

    World world;
    PhysicsWorld* physics = nullptr;
    // Pointers to components that belong to the world's objects; lanes[i] is the lane of
    // racers[i], so both lists must grow together.
    std::vector<Rigidbody*> racers;
    std::vector<float> lanes;
};

/// The same shapes in a Bullet world of its own, configured as carefully (explicit groups, the
/// triggers watching racers only, static bounds not refreshed each step).
struct BareLevel {
    // Bits for Bullet's filter, which pairs two objects only if each one's group is in the other's
    // mask. Platforms and volumes have the mask kRacer, so a platform against a volume gives 2 & 4
    // = 0 and no pair is made.
    enum : int { kStatic = 2, kRacer = 4, kTrigger = 8 };

    BareLevel() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        for (float lane : kLanes)
            for (int i = 0; i < kPlatformsPerLane; ++i) {
                float z = kPlatformLength * (i + 0.5f);
                Add(platformShape, btVector3(lane, 0, z), 0, kStatic, kRacer);
                Add(volumeShape, btVector3(lane, 1.5f, z), btCollisionObject::CF_NO_CONTACT_RESPONSE, kTrigger, kRacer);
            }
        for (float lane : kLanes) {
            btVector3 inertia;
            racerShape.calculateLocalInertia(1, inertia);
            auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &racerShape, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(lane, 1.0f, 2)));
            body->setFriction(0);
            // A sleeping body would make later steps cheaper and spoil the comparison, so the
            // racers are kept awake.
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setLinearFactor(btVector3(0, 1, 1));
            body->setAngularFactor(btVector3(1, 0, 0));
            world.addRigidBody(body.get(), kRacer, kStatic | kTrigger | kRacer);
            racers.push_back(std::move(body));
            lanes.push_back(lane);
        }
    }
    // The world holds plain pointers and is declared before both lists, so the lists are destroyed
    // first. Everything is taken out of the world here, while the objects still exist.
    ~BareLevel() {
        for (auto& r : racers) world.removeRigidBody(r.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // Adds an object that never moves. The flags are joined to those it already has, so a volume
    // stays static as well as giving no contact response. The shape is shared and must outlive the
    // object.
    void Add(btCollisionShape& shape, btVector3 at, int flags, int group, int mask) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(o->getCollisionFlags() | flags);
        world.addCollisionObject(o.get(), group, mask);
        objects.push_back(std::move(o));
    }

    // With wheelRays true, four rays per racer follow the step, standing in for the ground queries
    // of Level's wheels.
    void Step(bool wheelRays) {
        for (size_t i = 0; i < racers.size(); ++i) {
            btRigidBody& b = *racers[i];
            // A reference to the body's own transform: the writes below move the body directly.
            btTransform& x = b.getWorldTransform();
            if (x.getOrigin().z() > kTrackEnd) {
                x.setOrigin(btVector3(lanes[i], x.getOrigin().y(), 2));
                continue;
            }
            b.setLinearVelocity(btVector3(0, b.getLinearVelocity().y(), kRacerSpeed));
            btVector3 w = b.getAngularVelocity();
            b.setAngularVelocity(btVector3(w.x() * 0.94f, 0, w.z()));
            x.getOrigin().setX(lanes[i]);
        }
        // With 0 substeps Bullet advances by exactly kStep in one step, with no accumulated time
        // or interpolation.
        world.stepSimulation(kStep, 0);
        if (!wheelRays) return;
        for (auto& r : racers)
            for (btVector3 mount : {btVector3(-0.6f, -0.2f, 1.1f), btVector3(0.6f, -0.2f, 1.1f),
                                    btVector3(-0.6f, -0.2f, -1.1f), btVector3(0.6f, -0.2f, -1.1f)}) {
                btVector3 from = r->getWorldTransform() * mount;
                // Casts along the body's own down direction, so the ray tilts with the racer. For
                // a level body at y = 1 it runs from 0.8 to 0.25 and crosses the platform's top at
                // 0.5.
                btVector3 to = from - r->getWorldTransform().getBasis().getColumn(1) * 0.55f;
                btCollisionWorld::ClosestRayResultCallback hit(from, to);
                // The filter works both ways for rays too. Platforms accept kRacer (4) alone, so
                // Bullet's default ray group 1 would miss them all; -1 has every bit set. The mask
                // kStatic then leaves out volumes and racers.
                hit.m_collisionFilterGroup = -1;
                hit.m_collisionFilterMask = kStatic;
                world.rayTest(from, to, hit);
                // Keeps the result in use, so the ray test cannot be dropped as dead code.
                benchmark::DoNotOptimize(hit.m_closestHitFraction);
            }
    }

    btDefaultCollisionConfiguration configuration;
    // Declaration order matters from here: the world is given pointers to the four members above
    // it, so they must be built before it and destroyed after it.
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet takes half extents: (2, 0.5, 10) is the 4 x 1 x 20 platform of Level. The two shapes
    // below are halved in the same way.
    btBoxShape platformShape{btVector3(2, 0.5f, kPlatformLength / 2)};
    btBoxShape volumeShape{btVector3(2, 1, kPlatformLength / 2)};
    btBoxShape racerShape{btVector3(0.75f, 0.5f, 1.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> racers;
    std::vector<float> lanes;
};

void BM_LevelStep(benchmark::State& state) {
    Level level;
    for (int i = 0; i < kStepsPerLap + 10; ++i) level.Step();  // one lap: every pair and list at size
    long long before = bench::Allocations();
    gCallbacks = 0;
    for (auto _ : state) level.Step();
    state.counters["allocs/step"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["callbacks/step"] = static_cast<double>(gCallbacks) / static_cast<double>(state.iterations());
    state.SetLabel(bench::BulletCounting());
}
BENCHMARK(BM_LevelStep);

void BM_BareBulletStep(benchmark::State& state) {
    BareLevel level;
    for (int i = 0; i < kStepsPerLap + 10; ++i) level.Step(false);
    for (auto _ : state) level.Step(false);
}
BENCHMARK(BM_BareBulletStep);

void BM_BareBulletStepAndWheelRays(benchmark::State& state) {
    BareLevel level;
    for (int i = 0; i < kStepsPerLap + 10; ++i) level.Step(true);
    for (auto _ : state) level.Step(true);
}
BENCHMARK(BM_BareBulletStepAndWheelRays);

constexpr int kRaysPerSweep = 64;
constexpr float kWheelRayLength = 0.55f;

/// Above a platform's top (0.5), inside its trigger volume, at points spread along both lanes.
Vec3 WheelRayOrigin(int i) {
    // Even i takes the left lane, odd i the right. Steps of 37.3 wrap at 595, so i = 15 gives z =
    // 559.5 and i = 16 gives 596.8 - 595 = 1.8. From y = 0.9 a ray of 0.55 ends at 0.35, below the
    // top at 0.5.
    return {kLanes[i % 2] + 0.6f, 0.9f, std::fmod(static_cast<float>(i) * 37.3f, kTrackEnd)};
}

void BM_WheelRays(benchmark::State& state) {
    Level level;
    level.Step();
    long long hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRaysPerSweep; ++i) {
            RaycastHit hit;
            // The origin lies inside a trigger volume, so triggers are ignored to let the ray
            // reach the platform. A hit adds 1, which makes hits/ray a check that the rays find
            // ground.
            hits += level.physics->Raycast(WheelRayOrigin(i), Vec3::Down(), hit, kWheelRayLength, kAllLayers,
                                           QueryTriggerInteraction::Ignore);
        }
    const double rays = static_cast<double>(state.iterations()) * kRaysPerSweep;
    state.counters["hits/ray"] = static_cast<double>(hits) / rays;
    // Lets the library report rays per second; one iteration is a sweep of 64.
    state.SetItemsProcessed(static_cast<int64_t>(rays));
}
BENCHMARK(BM_WheelRays);

void BM_BareBulletWheelRays(benchmark::State& state) {
    BareLevel level;
    level.Step(false);
    long long hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRaysPerSweep; ++i) {
            const Vec3 o = WheelRayOrigin(i);
            const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - kWheelRayLength, o.z);
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            hit.m_collisionFilterGroup = -1;
            // Plays the part of QueryTriggerInteraction::Ignore in BM_WheelRays: volumes are in
            // group kTrigger and so are not tested.
            hit.m_collisionFilterMask = BareLevel::kStatic;
            level.world.rayTest(from, to, hit);
            hits += hit.hasHit();
        }
    const double rays = static_cast<double>(state.iterations()) * kRaysPerSweep;
    state.counters["hits/ray"] = static_cast<double>(hits) / rays;
    state.SetItemsProcessed(static_cast<int64_t>(rays));
}
BENCHMARK(BM_BareBulletWheelRays);

// Both worlds stepped in turns of 100 steps over whole laps, so that both see the same mix of
// track and the same machine state; reports our step against the bare one and against the
// 20 ms physics step.
void BM_LevelStepAgainstBareBullet(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Level level;
    BareLevel bare;
    // Both worlds are warmed in step with each other, so the timed turns start with the racers at
    // about the same place on the track.
    for (int i = 0; i < kStepsPerLap + 10; ++i) {
        level.Step();
        bare.Step(false);
    }
    double ours = 0, theirs = 0;
    long long steps = 0, allocations = 0;
    for (auto _ : state) {
        // The allocation count is taken around our 100 steps alone; the bare world's are left out.
        long long before = bench::Allocations();
        auto t0 = Clock::now();
        for (int i = 0; i < 100; ++i) level.Step();
        auto t1 = Clock::now();
        allocations += bench::Allocations() - before;
        for (int i = 0; i < 100; ++i) bare.Step(false);
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        steps += 100;
    }
    double oursPerStep = ours / static_cast<double>(steps);
    state.counters["ours_us"] = oursPerStep * 1e6;
    state.counters["bare_us"] = theirs / static_cast<double>(steps) * 1e6;
    // Both sums cover the same number of steps, so they divide directly: 1.5 means our step takes
    // half as long again as the bare one. The iteration time the library prints covers both worlds
    // together.
    state.counters["ratio"] = ours / theirs;
    state.counters["of_20ms"] = oursPerStep / 0.020;
    state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
// 150 iterations of 100 steps make 15,000 steps for each world, about ten laps.
BENCHMARK(BM_LevelStepAgainstBareBullet)->Iterations(150);

}  // namespace

BENCHMARK_MAIN();
