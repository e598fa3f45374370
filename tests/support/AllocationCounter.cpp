// Aligned forms are left to the runtime, which pairs them with its own aligned deletes.
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool gCounting = false;
long gAllocations = 0;

void* Allocate(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
// Kept out of line: inlined into a caller of `new`, the bare free() looks mismatched to the
// compiler's new/delete pairing check.
[[gnu::noinline]] void Deallocate(void* p) noexcept { std::free(p); }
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
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Deallocate(p); }
void operator delete[](void* p) noexcept { Deallocate(p); }
void operator delete(void* p, std::size_t) noexcept { Deallocate(p); }
void operator delete[](void* p, std::size_t) noexcept { Deallocate(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Deallocate(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Deallocate(p); }
