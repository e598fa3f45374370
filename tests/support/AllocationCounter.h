// Counts heap allocations inside measured stretches of a test or benchmark program. The global
// operator new is replaced once for the whole program (AllocationCounter.cpp, linked into every
// test program and, as the allocation_counter library, into the benchmarks); outside a counted
// stretch it only forwards to the allocator it replaces.
#pragma once

namespace testsupport {

/// Counts from construction until Stop or destruction.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    /// Stops counting and returns the allocations seen since construction.
    [[nodiscard]] long Stop();
};

/// Counting switched on and off by hand, for programs that count only parts of a frame.
void StartCounting();
void StopCounting();
[[nodiscard]] bool Counting();
/// Allocations counted since the last reset.
[[nodiscard]] long Allocations();
void ResetAllocations(long count = 0);

/// Called on each counted allocation with the count before it, while counting is paused, so
/// that it may record where the allocation came from (even if that allocates). Null: none.
using AllocationHook = void (*)(long index);
void SetAllocationHook(AllocationHook hook);

}  // namespace testsupport
