// Routines, delayed calls and events in steady state must not touch the heap.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// A soldier's day: a merge check, a nested wait, a condition, the frame's end and the fixed step.
class Busy : public Component {
public:
    int merged = 0, finished = 0, hits = 0;

    // The increment comes before the routine ends, so merged is already above zero when Day
    // resumes after awaiting it.
    Routine Merge() {
        co_await WaitForSeconds{0.1};
        ++merged;
    }
    // Passes through one wait of several kinds in turn, so that a single round exercises the
    // pooled storage behind them. The WaitUntil condition is already true when reached.
    Routine Day() {
        co_await NextFrame{};
        co_await Merge();
        co_await WaitUntil{[this] { return merged > 0; }};
        co_await WaitForEndOfFrame{};
        co_await WaitForFixedUpdate{};
        co_await WaitForSecondsRealtime{0.02};
        ++finished;
    }
    void Hit() { ++hits; }
};

// Queues 32 routines and 32 delayed calls, then runs 20 frames, which is long enough for them to
// finish before the next round starts.
void PlayRound(Application& app, Busy& busy) {
    for (int i = 0; i < 32; ++i) {
        busy.StartRoutine(busy.Day());
        busy.Invoke(&Busy::Hit, 0.05f);
    }
    app.Advance(20);
}

}  // namespace

TEST(RoutineAllocation, StartingAndFinishingRoutinesInSteadyStateDoesNotAllocate) {
    Application app;
    auto* busy = GameObject::Create("Busy")->AddComponent<Busy>();
    app.Advance(1);
    PlayRound(app, *busy);  // warm-up: the frame pool and the lists reach their size
    PlayRound(app, *busy);
    ASSERT_EQ(busy->finished, 64);

    // Counting starts after two equal rounds and stops before the expectations, so neither growth
    // to full size nor the test's own checks are measured. Three rounds of 32 give the 96 expected
    // below.
    testsupport::AllocationCount counter;
    PlayRound(app, *busy);
    const std::size_t allocations = counter.Stop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(busy->finished, 96);
    EXPECT_EQ(busy->hits, 96);
    EXPECT_EQ(RoutineScheduler::Current().RunningCount(), 0u);
}

TEST(EventAllocation, InvokeDoesNotAllocate) {
    struct Unit {
        int calls = 0;
        void OnTarget(int) { ++calls; }
    };
    Unit a, b;
    int lambdaCalls = 0;
    Event<int> setTarget;
    setTarget.Add(&a, &Unit::OnTarget);
    setTarget.Add(&b, &Unit::OnTarget);
    setTarget.Add(&b, [&lambdaCalls](int) { ++lambdaCalls; });
    // This first call happens before counting starts, and it adds one to each total below.
    setTarget.Invoke(1);

    testsupport::AllocationCount counter;
    for (int i = 0; i < 10; ++i) setTarget.Invoke(i);
    // Removing a's handler leaves both of b's. So a gets 1 + 10 = 11 calls, while b and its lambda
    // get 1 + 10 + 1 = 12.
    setTarget.Remove(&a, &Unit::OnTarget);
    setTarget.Invoke(0);
    const std::size_t allocations = counter.Stop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(a.calls, 11);
    EXPECT_EQ(b.calls, 12);
    EXPECT_EQ(lambdaCalls, 12);
}
