// The game's allocation counter sees every kind of heap allocation of the counting thread
// (operator new, malloc, calloc, realloc: the C libraries the game links allocate with these),
// none of other threads, and none while it is off.
#include "engine/core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using engine::AllocationCounter;

namespace {

// Opaque to the optimiser, so that an allocation it could prove unused is still made.
void* volatile gSink = nullptr;
template <typename T>
T* Keep(T* block) {
    gSink = block;
    return block;
}

long Counted(const std::function<void()>& work) {
    AllocationCounter::Reset();
    AllocationCounter::Start();
    work();
    AllocationCounter::Stop();
    return AllocationCounter::Count();
}

std::vector<long> gHookIndices;
void RecordIndex(long index) {
    gHookIndices.push_back(index);  // allocates: the counter is paused around the hook
}

}  // namespace

TEST(AllocationCounter, CountsEachKindOfAllocationOfTheCountingThreadOnly) {
    struct Case {
        const char* name;
        std::function<void()> work;
        long expected;
    };
    const Case cases[] = {
        {"operator new", [] { delete Keep(new int(1)); }, 1},
        {"new[]", [] { delete[] Keep(new char[64]); }, 1},
        {"malloc", [] { gSink = std::malloc(32); std::free(gSink); }, 1},
        {"calloc", [] { gSink = std::calloc(4, 8); std::free(gSink); }, 1},
        {"malloc then realloc", [] { gSink = std::realloc(std::malloc(8), 4096); std::free(gSink); }, 2},
        {"a vector growing to 3 elements",
         [] {
             std::vector<int> v;
             for (int i = 0; i < 3; ++i) {
                 v.push_back(i);
                 Keep(v.data());
             }
         },
         3},
        {"free only", [] { std::free(nullptr); }, 0},
        {"another thread's allocations", [] {
             AllocationCounter::Stop();
             std::thread other([] {
                 // The other thread switched nothing on.
                 for (int i = 0; i < 10; ++i) delete Keep(new int(i));
             });
             other.join();
             AllocationCounter::Reset();
             AllocationCounter::Start();
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Counted(c.work), c.expected);
    }
    AllocationCounter::Reset();
    delete Keep(new int(2));
    EXPECT_EQ(AllocationCounter::Count(), 0) << "nothing is counted while the counter is off";
}

TEST(AllocationCounter, TheHookSeesEachCountedAllocationAndMayAllocateItself) {
    gHookIndices.clear();
    gHookIndices.reserve(16);
    AllocationCounter::SetHook(&RecordIndex);
    const long counted = Counted([] {
        for (int i = 0; i < 3; ++i) delete Keep(new int(i));
    });
    AllocationCounter::SetHook(nullptr);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(gHookIndices, (std::vector<long>{0, 1, 2}));
}

TEST(AllocationCounter, AnUncountedScopeIsLeftOutAndCountingResumesAfterIt) {
    const long counted = Counted([] {
        delete Keep(new int(1));
        {
            engine::UncountedScope quiet;
            delete Keep(new int(2));
        }
        delete Keep(new int(3));
    });
    EXPECT_EQ(counted, 2);
}
