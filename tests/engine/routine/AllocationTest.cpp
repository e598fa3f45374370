// Routines, delayed calls and events in steady state must not touch the heap. This file
// replaces the global operator new of the whole test program to count allocations inside a
// measured scope. Every call is forwarded to the implementation it replaces (the sanitizer's
// or the C++ library's, found with dlsym), so the other tests and the sanitizers' checks see no
// difference; the matching operator delete is left alone for the same reason.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
std::size_t gAllocations = 0;

template <typename Fn>
Fn Replaced(const char* symbol) {
    void* next = dlsym(RTLD_NEXT, symbol);
    if (!next) {
        std::fprintf(stderr, "the allocation counter cannot find %s; is the program linked statically?\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Fn>(next);
}

void CountAllocation() {
    if (gCounting) ++gAllocations;
}

class AllocationCounter {
public:
    AllocationCounter() {
        gAllocations = 0;
        gCounting = true;
    }
    ~AllocationCounter() { gCounting = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Ends the measurement (assertions must not be counted) and returns the count.
    std::size_t Stop() {
        gCounting = false;
        return gAllocations;
    }
};

}  // namespace

void* operator new(std::size_t size) {
    static const auto next = Replaced<void* (*)(std::size_t)>("_Znwm");
    CountAllocation();
    return next(size);
}

void* operator new[](std::size_t size) {
    static const auto next = Replaced<void* (*)(std::size_t)>("_Znam");
    CountAllocation();
    return next(size);
}

void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
    static const auto next = Replaced<void* (*)(std::size_t, const std::nothrow_t&) noexcept>("_ZnwmRKSt9nothrow_t");
    CountAllocation();
    return next(size, tag);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    static const auto next = Replaced<void* (*)(std::size_t, const std::nothrow_t&) noexcept>("_ZnamRKSt9nothrow_t");
    CountAllocation();
    return next(size, tag);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    static const auto next = Replaced<void* (*)(std::size_t, std::align_val_t)>("_ZnwmSt11align_val_t");
    CountAllocation();
    return next(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    static const auto next = Replaced<void* (*)(std::size_t, std::align_val_t)>("_ZnamSt11align_val_t");
    CountAllocation();
    return next(size, alignment);
}

namespace {

using namespace engine;

// A soldier's day: a merge check, a nested wait, a condition, the frame's end and the fixed step.
class Busy : public Component {
public:
    int merged = 0, finished = 0, hits = 0;

    Routine Merge() {
        co_await WaitForSeconds{0.1};
        ++merged;
    }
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

    AllocationCounter counter;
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
    setTarget.Invoke(1);

    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) setTarget.Invoke(i);
    setTarget.Remove(&a, &Unit::OnTarget);
    setTarget.Invoke(0);
    const std::size_t allocations = counter.Stop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(a.calls, 11);
    EXPECT_EQ(b.calls, 12);
    EXPECT_EQ(lambdaCalls, 12);
}
