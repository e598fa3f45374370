// Replaces the global operator new of the program to count allocations inside measured
// stretches. Every call is forwarded to the implementation it replaces (the sanitizer's or the
// C++ library's, found with dlsym), so other code and the sanitizers' checks see no difference;
// the matching operator delete is left alone for the same reason.
#include "support/AllocationCounter.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
long gAllocations = 0;
testsupport::AllocationHook gHook = nullptr;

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
    if (!gCounting) return;
    if (gHook) {
        gCounting = false;
        gHook(gAllocations);
        gCounting = true;
    }
    ++gAllocations;
}

}  // namespace

namespace testsupport {
AllocationCount::AllocationCount() {
    gAllocations = 0;
    gCounting = true;
}
AllocationCount::~AllocationCount() { gCounting = false; }
long AllocationCount::Stop() {
    gCounting = false;
    return gAllocations;
}

void StartCounting() { gCounting = true; }
void StopCounting() { gCounting = false; }
bool Counting() { return gCounting; }
long Allocations() { return gAllocations; }
void ResetAllocations(long count) { gAllocations = count; }
void SetAllocationHook(AllocationHook hook) { gHook = hook; }
}  // namespace testsupport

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
