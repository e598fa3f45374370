// The physics step on a crowded road: N trigger spheres (bullets, each with a kinematic rigid
// body, moved by their transforms every step) flying along a road 10 wide and 1,000 long past
// 300 static boxes and spheres. The sweep-and-prune broadphase is compared with the all-pairs
// check on the same scene (both must find the same pair set; the setup verifies it and the
// broadphase tests check it on random scenes), and the sweep is timed at 1,000 to 8,000
// bullets to show that doubling them about doubles the cost.
//
// Measured in one run each (callgrind 3.19, 50 steps per case after 50 untimed ones, counting
// only TimedStep; wall time is the median of 5 native repetitions, the two builds taking turns
// case by case on the shared build machine at a load average of about 20). "Before" is the step
// that re-read every collider each step and swept one sorted list; "now" re-reads only the
// colliders that changed and keeps a sorted list per layer and kind:
//
//   bullets  finder            instructions/step        wall time/step
//                               before        now       before     now
//   2000     all pairs      33,971,638  34,144,030    24,725 us  20,308 us
//   1000     sweep and prune   1,012,689    878,983       246 us     292 us
//   2000     sweep and prune   1,962,721  1,769,728       378 us     431 us
//   4000     sweep and prune   3,953,713  3,573,229     1,603 us     898 us
//   8000     sweep and prune   8,256,546  7,188,525     4,600 us   3,100 us
//
//   each doubling now, in instructions: 1,000 -> 2,000: 2.01x, 2,000 -> 4,000: 2.02x,
//   4,000 -> 8,000: 2.01x (before: 1.94x, 2.01x, 2.09x). Wall time on that machine was too
//   noisy for the doubling figures to mean much (now 1.48x, 2.08x, 3.45x); at 8,000 bullets the
//   objects no longer fit a core's own caches, which instruction counts do not see.
//   This case is the incremental step's worst: every bullet moves every step, so all of them
//   are read again; the 300 static pieces cost nothing per step. An earlier header gave
//   1,407,679 instructions per step at 2,000 bullets, for a step that has since grown (to
//   1,962,721 at the start of this work); the step is now 1.26x that old figure, not below it.
//
// `allocs/step` counts every operator new in the timed loop: once the step's buffers have
// grown it stays near zero, the few left being a buffer reaching a new size.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kRoadLength = 1000;
constexpr float kRoadHalfWidth = 5;
constexpr int kStatics = 300;
// Bullets ignore each other through the layer table, as the game's do: otherwise the pairs
// among them, which any broadphase must report, grow with the square of their number.
constexpr int kBulletLayer = 8;

class BulletRoad {
public:
    explicit BulletRoad(int bullets) {
        Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
        std::mt19937 rng(7);
        auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        for (int i = 0; i < kStatics; ++i) {
            GameObject* go = GameObject::Create("block");
            go->transform()->SetPosition({uniform(-kRoadHalfWidth, kRoadHalfWidth), uniform(0, 2), uniform(0, kRoadLength)});
            if (i % 2 == 0) {
                go->AddComponent<BoxCollider>()->SetSize({uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)});
                go->transform()->SetEulerAngles({0, uniform(0, 90), 0});
            } else {
                go->AddComponent<SphereCollider>()->SetRadius(uniform(0.3f, 1));
            }
        }
        for (int i = 0; i < bullets; ++i) {
            GameObject* go = GameObject::Create("bullet");
            go->SetLayer(kBulletLayer);
            go->transform()->SetPosition({uniform(-kRoadHalfWidth, kRoadHalfWidth), uniform(0.5f, 1.5f), uniform(0, kRoadLength)});
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetRadius(0.1f);
            sphere->SetTrigger(true);
            go->AddComponent<Rigidbody>()->isKinematic = true;
            bullets_.push_back(go->transform());
            velocities_.push_back({uniform(-2, 2), 0, uniform(25, 40)});
        }
    }

    /// Moves every bullet as game code would; off the far end, a bullet starts again.
    void Move() {
        for (std::size_t i = 0; i < bullets_.size(); ++i) {
            Vector3 p = bullets_[i]->localPosition() + velocities_[i] * kStep;
            if (p.z > kRoadLength) p.z -= kRoadLength;
            if (p.x < -kRoadHalfWidth || p.x > kRoadHalfWidth) velocities_[i].x = -velocities_[i].x;
            bullets_[i]->SetLocalPosition(p);
        }
    }

private:
    Application app_;
    std::vector<Transform*> bullets_;
    std::vector<Vector3> velocities_;
};

// Kept out of line so callgrind can count exactly the step: --toggle-collect='*TimedStep*'.
[[gnu::noinline]] void TimedStep(PhysicsWorld& world) {
    world.Step(kStep);
    world.DispatchEvents();
}

void BM_PhysicsStep(benchmark::State& state, PhysicsWorld::PairFinder finder, int bullets) {
    BulletRoad road(bullets);
    PhysicsWorld& world = PhysicsWorld::Current();
    std::vector<PhysicsWorld::ColliderPair> sweep, all;
    world.FindCandidatePairs(PhysicsWorld::PairFinder::SweepAndPrune, sweep);
    world.FindCandidatePairs(PhysicsWorld::PairFinder::AllPairs, all);
    if (sweep != all) {
        state.SkipWithError("the sweep and the all-pairs check found different pairs");
        return;
    }
    world.SetPairFinder(finder);
    for (int i = 0; i < 50; ++i) {  // every buffer grows to its working size
        road.Move();
        world.Step(kStep);
        world.DispatchEvents();
    }
    testsupport::ResetAllocations();
    testsupport::StartCounting();
    for (auto _ : state) {
        road.Move();
        TimedStep(world);
    }
    testsupport::StopCounting();
    state.counters["pairs"] = static_cast<double>(sweep.size());
    state.counters["allocs/step"] =
        static_cast<double>(testsupport::Allocations()) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    // --steps=N runs every case for exactly N steps (for callgrind, where timing is meaningless).
    long steps = 0;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--steps=", 8) == 0) steps = std::atol(argv[i] + 8);
        else args.push_back(argv[i]);
    }
    using Finder = PhysicsWorld::PairFinder;
    struct Case {
        const char* name;
        Finder finder;
        int bullets;
    };
    for (const Case& c : {Case{"step/allpairs/2000", Finder::AllPairs, 2000}, Case{"step/sweep/2000", Finder::SweepAndPrune, 2000},
                          Case{"step/sweep/1000", Finder::SweepAndPrune, 1000}, Case{"step/sweep/4000", Finder::SweepAndPrune, 4000},
                          Case{"step/sweep/8000", Finder::SweepAndPrune, 8000}}) {
        auto* b = benchmark::RegisterBenchmark(c.name, BM_PhysicsStep, c.finder, c.bullets)->Unit(benchmark::kMicrosecond);
        if (steps > 0) b->Iterations(steps);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
