// The physics step on a crowded road: N trigger spheres (bullets, each with a kinematic rigid
// body, moved by their transforms every step) flying along a road 10 wide and 1,000 long past
// 300 static boxes and spheres. The sweep-and-prune broadphase is compared with the all-pairs
// check on the same scene (both must find the same pair set; the setup verifies it and the
// broadphase tests check it on random scenes), and the sweep is timed at 1,000 to 8,000
// bullets to show that doubling them about doubles the cost.
//
// Measured in one session (callgrind 3.19, 50 steps per case after 50 untimed ones, counting
// only TimedStep; wall time by bench/physics-doubling: 9 rounds, each running every case of
// both builds in turn, 5 repetitions a case, the median of the rounds; load average 15-17 on
// the shared 15-core machine). "Before" is the step at 359826b; "now" keeps each collider's
// layer and trigger flag in the world (the transform's watcher says whether a pose, a layer or
// a life changed), so a moving bullet's collider and game object are not read, lays a moving
// sphere's proxy in four cache lines instead of five, and searches the sweep only around the
// colliders that are not as the last step saw them:
//
//   bullets  finder            instructions/step        wall time/step
//                               before        now       before     now
//   2000     all pairs      33,753,495  33,761,334          -        -
//   1000     sweep and prune     689,740    696,351       114 us   115 us
//   2000     sweep and prune   1,378,425  1,391,400       229 us   229 us
//   4000     sweep and prune   2,767,627  2,793,317       478 us   455 us
//   8000     sweep and prune   5,574,643  5,626,107     1,180 us 1,022 us
//
//   each doubling now, in instructions: 2.00x, 2.01x, 2.01x (before the same); in wall time
//   1.99x, 1.99x, 2.25x (before 2.01x, 2.09x, 2.47x; the rounds' own last ratios ranged
//   1.97x-2.86x, before 1.99x-2.87x). Every bullet moves every step here, so
//   the step reads all of them again and the sweep's saving does not show (the game's heavy
//   levels are where it does: bench/README.md). Between 4,000 and 8,000 bullets the step's
//   memory outgrows what this busy machine's shared cache holds for one process: in callgrind's
//   cache model (a 4 MB last level) the step at 8,000 bullets missed 2.72 M lines in 70 steps
//   before and 2.24 M now (0.82x), about 4 lines a bullet a step, of which the rigid body and
//   its slot (read to see whether a kinematic body moved), the transform and the collider's own
//   fields (its radius) remain. The 300 static pieces cost nothing per step. An older header
//   gave 1,407,679 instructions per step at 2,000 bullets: the step is below it (0.99x; with
//   the transform and solver changes of the same round merged, 1,399,816).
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
