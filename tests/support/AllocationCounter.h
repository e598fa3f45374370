// Counts heap allocations inside a measured scope. The global operator new and delete are
// replaced once for each test program (AllocationCounter.cpp); outside a scope they only forward
// to malloc and free.
#pragma once

namespace testsupport {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    /// Stops counting and returns the allocations seen since construction.
    [[nodiscard]] long Stop();
};

}  // namespace testsupport
