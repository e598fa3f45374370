#include "engine/core/AllocationCounter.h"

#include <cstddef>

namespace {

// Initial-exec thread-locals live in the static TLS block: reading one from inside malloc
// never allocates, even on a thread's first allocation.
__attribute__((tls_model("initial-exec"))) thread_local bool tCounting = false;
long gCount = 0;
engine::AllocationCounter::Hook gHook = nullptr;

inline void Counted() {
    if (!tCounting) return;
    if (gHook) {
        tCounting = false;
        gHook(gCount);
        tCounting = true;
    }
    ++gCount;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {
void OnSanitizerMalloc(const volatile void*, std::size_t) { Counted(); }
void OnSanitizerFree(const volatile void*) {}
void InstallHooks() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnSanitizerMalloc, &OnSanitizerFree) != 0;
    (void)installed;
}
}  // namespace

#else

// The C library's own entry points: blocks from them are ordinary blocks of its allocator, so
// its free, posix_memalign and malloc_usable_size (left unreplaced) stay consistent with them.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) noexcept {
    Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Counted();
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    Counted();
    return __libc_realloc(block, size);
}
}

namespace {
void InstallHooks() {}
}  // namespace

#endif

namespace engine {

void AllocationCounter::Start() {
    InstallHooks();
    tCounting = true;
}
void AllocationCounter::Stop() { tCounting = false; }
bool AllocationCounter::Counting() { return tCounting; }
long AllocationCounter::Count() { return gCount; }
void AllocationCounter::Reset() { gCount = 0; }
void AllocationCounter::SetHook(Hook hook) { gHook = hook; }

}  // namespace engine
