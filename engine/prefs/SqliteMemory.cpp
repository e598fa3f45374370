/*
 * Serves SQLite's allocations from free lists, with malloc behind them when a list is empty or a
 * request exceeds kLargest. Take records a size in the header, which Give, Resize and SizeOf read
 * back. Pooled blocks never return to the heap, and the mutex covers only the lists, so malloc
 * runs outside it.
 */
#include "engine/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// Classes of 16, 32, … 64 KiB bytes; each block starts with a header that holds its size, so
// that SQLite's size queries are answered exactly.
constexpr int kClasses = 13;
constexpr std::size_t kSmallest = 16;
constexpr std::size_t kLargest = kSmallest << (kClasses - 1);
constexpr std::size_t kHeader = 16;  // keeps the blocks 16-byte aligned, as malloc's are

// Laid over the start of a freed block, header included: the link overwrites the stored size, so
// Take must write it again on reuse.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// The smallest class that fits: 24 bytes give k = 1, a 32-byte block. Callers keep size within
// kLargest, or k would run past the lists.
int ClassOf(std::size_t size) {
    int k = 0;
    while ((kSmallest << k) < size) ++k;
    return k;
}

std::size_t& SizeField(void* block) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader); }

void* Take(int size) {
    if (size <= 0) return nullptr;
    const auto wanted = static_cast<std::size_t>(size);
    char* raw = nullptr;
    if (wanted <= kLargest) {
        const int k = ClassOf(wanted);
        Pool& pool = ThePool();
        {
            const std::lock_guard lock(pool.mutex);
            if (FreeBlock* block = pool.free[static_cast<std::size_t>(k)]) {
                pool.free[static_cast<std::size_t>(k)] = block->next;
                raw = reinterpret_cast<char*>(block);
            }
        }
        if (!raw) raw = static_cast<char*>(std::malloc(kHeader + (kSmallest << k)));
        if (!raw) return nullptr;
        *reinterpret_cast<std::size_t*>(raw) = kSmallest << k;
    } else {
        raw = static_cast<char*>(std::malloc(kHeader + wanted));
        if (!raw) return nullptr;
        *reinterpret_cast<std::size_t*>(raw) = wanted;
    }
    return raw + kHeader;
}

void Give(void* block) {
    if (!block) return;
    const std::size_t size = SizeField(block);
    char* raw = static_cast<char*>(block) - kHeader;
    if (size > kLargest) {
        std::free(raw);
        return;
    }
    // The header holds the class size, not the request, so this finds the list the block belongs
    // to.
    const auto k = static_cast<std::size_t>(ClassOf(size));
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    auto* freed = reinterpret_cast<FreeBlock*>(raw);
    freed->next = pool.free[k];
    pool.free[k] = freed;
}

int SizeOf(void* block) { return block ? static_cast<int>(SizeField(block)) : 0; }

void* Resize(void* block, int size) {
    if (!block) return Take(size);
    if (size <= 0) {
        Give(block);
        return nullptr;
    }
    const std::size_t has = SizeField(block);
    // A 24-byte request can grow to 32 in place; shrinking never moves a block either.
    if (static_cast<std::size_t>(size) <= has) return block;
    void* bigger = Take(size);
    // The old block is untouched here and still belongs to the caller.
    if (!bigger) return nullptr;
    std::memcpy(bigger, block, has);
    Give(block);
    return bigger;
}

// Must match what Take records: 100 gives 128, while 70000, above kLargest, stays 70000.
int Roundup(int size) {
    if (size <= 0) return 0;
    const auto wanted = static_cast<std::size_t>(size);
    return wanted > kLargest ? size : static_cast<int>(kSmallest << ClassOf(wanted));
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

void UseRecyclingSqliteMemory() {
    static const sqlite3_mem_methods methods{&Take, &Give, &Resize, &SizeOf, &Roundup, &Init, &Shutdown, nullptr};
    // Being static, this configures SQLite on the first call only.
    static const bool installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    (void)installed;
}

}  // namespace engine
