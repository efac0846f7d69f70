// A wheel's terrain effect placed at its ground contact, as every racer's wheel does each physics
// step: world to local through a racer's chain (the turned body, then the model's nodes, which
// neither turn nor scale), against the same conversion by the full product at every node.
#include <benchmark/benchmark.h>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/FullWorldToLocal.h"

namespace {

using namespace engine;

/// Racer body > models > model > mesh > wheels > wheel > collider, as the game builds them.
struct RacerChain {
    World world;
    Transform* collider = nullptr;
    RacerChain() {
        Transform* node = &GameObject::Create("Racer")->GetTransform();
        node->SetPosition({3.0f, 0.6f, 120.0f});
        node->SetRotation(Quat::Euler(4.0f, 0.0f, 0.0f));
        const Vec3 offsets[] = {{0, -0.4f, 0}, {}, {}, {}, {0.6f, 0.1f, 0.9f}, {}};
        for (Vec3 at : offsets) {
            node = &GameObject::Create("node", node)->GetTransform();
            node->SetLocalPosition(at);
        }
        collider = node;
    }
};

/// Ground contacts under the wheel along a stretch of road.
Vec3 Contact(int i) { return {3.6f, 0.0f, 120.9f + 0.01f * static_cast<float>(i % 100)}; }

void BM_WheelEffectPlacement(benchmark::State& state) {
    RacerChain racer;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(racer.collider->InverseTransformPoint(Contact(i++)));
}
BENCHMARK(BM_WheelEffectPlacement);

void BM_WheelEffectPlacementByFullProducts(benchmark::State& state) {
    RacerChain racer;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bench::FullWorldToLocal(*racer.collider, Contact(i++)));
}
BENCHMARK(BM_WheelEffectPlacementByFullProducts);

}  // namespace

BENCHMARK_MAIN();
