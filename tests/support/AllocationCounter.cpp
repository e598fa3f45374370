// Replaces the global operator new of the test program to count allocations inside a measured
// scope. Every call is forwarded to the implementation it replaces (the sanitizer's or the C++
// library's, found with dlsym), so other tests and the sanitizers' checks see no difference; the
// matching operator delete is left alone for the same reason.
#include "support/AllocationCounter.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
long gAllocations = 0;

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
