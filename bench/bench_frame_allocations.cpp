// A busy gameplay frame, once warm, must not touch the heap: pooled soldiers and bullets are
// switched on and off, every spawn starts a tween and a routine that runs to its end, and moving
// bullet triggers keep overlapping the soldiers. The frame is measured with every heap allocation
// counted; any allocation after the warm-up fails the benchmark.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "support/AllocationCounter.h"
#include "support/TestTypes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

/// A pooled soldier: it slides into place with a tween and runs a short routine every time it is
/// spawned, and counts the bullets that reach it.
class BenchUnit final : public Component {
public:
    int hits = 0;
    int routinesFinished = 0;

    void OnEnable() override {
        tween::LocalMoveY(transform(), 0.5f, 0.2f);
        tween::Scale(transform(), 1.2f, 0.1f);
        StartRoutine(Settle());
    }
    void OnTriggerEnter(Collider*) override { ++hits; }

private:
    Routine Settle() {
        co_await WaitForSeconds{0.06f};
        co_await NextFrame{};
        ++routinesFinished;
    }
};

/// A bullet that sweeps across the soldiers' row and back.
class BenchBullet final : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += 0.05f;
        Vector3 p = transform()->localPosition();
        p.x = 6 * std::sin(phase);
        transform()->SetLocalPosition(p);
    }
};

TEST_COMPONENT(BenchUnit);
TEST_COMPONENT(BenchBullet);

GameObject* MakeSoldierTemplate() {
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Capsule);
    soldier->AddComponent<MeshRenderer>()->SetColor({0.2f, 0.6f, 1, 1});
    auto* body = soldier->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    soldier->AddComponent<SphereCollider>()->SetTrigger(true);
    soldier->AddComponent<BenchUnit>();
    soldier->SetActive(false);
    return soldier;
}

GameObject* MakeBullet(float z) {
    GameObject* bullet = GameObject::Create("Bullet");
    bullet->transform()->SetLocalPosition({0, 0.5f, z});
    bullet->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Sphere);
    bullet->AddComponent<MeshRenderer>()->SetColor({1, 0.8f, 0.2f, 1});
    auto* body = bullet->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* collider = bullet->AddComponent<SphereCollider>();
    collider->SetTrigger(true);
    collider->SetRadius(0.3f);
    bullet->AddComponent<BenchBullet>()->phase = z;
    return bullet;
}

}  // namespace

static void BM_PooledGameplayFrame(benchmark::State& state) {
    constexpr int kPoolSize = 48;
    constexpr int kSwapsPerFrame = 4;
    constexpr int kWarmupFrames = 60;
    constexpr float kFrame = 1.0f / 60.0f;

    Application app;
    GameObject* soldierTemplate = MakeSoldierTemplate();
    std::vector<GameObject*> pool;
    pool.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* soldier = Instantiate(soldierTemplate);
        soldier->transform()->SetLocalPosition({static_cast<float>(i % 12) - 6, 0, static_cast<float>(i / 12) * 2});
        pool.push_back(soldier);
    }
    for (int i = 0; i < 6; ++i) MakeBullet(static_cast<float>(i % 4) * 2);

    int next = 0;
    auto swap = [&] {
        for (int k = 0; k < kSwapsPerFrame; ++k) {
            pool[static_cast<std::size_t>(next)]->SetActive(false);
            pool[static_cast<std::size_t>((next + kPoolSize / 2) % kPoolSize)]->SetActive(true);
            next = (next + 1) % kPoolSize;
        }
    };

    for (int i = 0; i < kWarmupFrames; ++i) {
        swap();
        app.Frame(kFrame);
    }

    long frames = 0;
    testsupport::ResetAllocations();
    for (auto _ : state) {
        testsupport::StartCounting();
        swap();
        app.Frame(kFrame);
        testsupport::StopCounting();
        ++frames;
    }
    const long allocations = testsupport::Allocations();

    long hits = 0, finished = 0;
    for (GameObject* soldier : pool) {
        auto* unit = soldier->GetComponent<BenchUnit>();
        hits += unit->hits;
        finished += unit->routinesFinished;
    }
    const double perFrame = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["allocations_per_frame"] = perFrame;
    state.counters["trigger_hits"] = static_cast<double>(hits);
    state.counters["routines_finished"] = static_cast<double>(finished);
    if (hits == 0 || finished == 0) state.SkipWithError("the frame did no work: no trigger hits or no finished routines");
    else if (allocations != 0)
        state.SkipWithError(("a warm frame allocated " + std::to_string(allocations) + " times in " +
                             std::to_string(frames) + " frames")
                                .c_str());
}
BENCHMARK(BM_PooledGameplayFrame);

BENCHMARK_MAIN();
