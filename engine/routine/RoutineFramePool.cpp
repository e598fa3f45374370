#include "engine/routine/RoutineFramePool.h"

#include <array>
#include <new>

// A pooled frame that is freed stays mapped, so the address sanitizer would not see a routine
// touching it after it ended; the pool marks free blocks as poisoned instead.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ROUTINE_POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define ROUTINE_POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define ROUTINE_POOL_POISON(block, size) ((void)(block), (void)(size))
#define ROUTINE_POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine::detail {

namespace {

// Powers of two from 64 bytes to 8 KiB; a routine frame holds its locals and awaiters, so
// nearly every frame falls in the lower classes. Larger frames are rare enough for the heap.
constexpr std::size_t kSmallestClass = 64;
constexpr std::size_t kClassCount = 8;
constexpr std::size_t kLargestClass = kSmallestClass << (kClassCount - 1);

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible on purpose: frames may still be freed during static destruction,
// after the drain below has run.
constinit std::array<FreeBlock*, kClassCount> gFreeLists{};
constinit std::array<std::size_t, kClassCount> gBlockCounts{};
constinit bool gDrained = false;

// Gives the free blocks back at exit, so that leak checkers (which do not look inside poisoned
// blocks) see no pooled block as lost.
struct Drain {
    ~Drain() {
        gDrained = true;
        for (std::size_t index = 0; index < kClassCount; ++index) {
            while (FreeBlock* block = gFreeLists[index]) {
                ROUTINE_POOL_UNPOISON(block, kSmallestClass << index);
                gFreeLists[index] = block->next;
                ::operator delete(block, kSmallestClass << index);
            }
        }
    }
} gDrain;

std::size_t ClassOf(std::size_t size) {
    std::size_t index = 0;
    for (std::size_t capacity = kSmallestClass; capacity < size; capacity <<= 1) ++index;
    return index;
}

// A class that runs dry grows by as many blocks as it already has (32 at first, so that a
// class first used early, at the menu or the first level, has room for the busiest moments of
// play: a level lost after the skill choice's "take all" holds more than eight frames of one
// class): a moment a little busier than any before then finds its frames waiting instead of
// allocating one per new routine. Blocks stay separate allocations so the drain can give each
// one back.
constexpr std::size_t kFirstBlocks = 32;
void Refill(std::size_t index) {
    const std::size_t size = kSmallestClass << index;
    const std::size_t count = gBlockCounts[index] < kFirstBlocks ? kFirstBlocks : gBlockCounts[index];
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = static_cast<FreeBlock*>(::operator new(size));
        block->next = gFreeLists[index];
        gFreeLists[index] = block;
        ROUTINE_POOL_POISON(block, size);
    }
    gBlockCounts[index] += count;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    if (size > kLargestClass) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    if (!gFreeLists[index] && !gDrained) Refill(index);
    if (FreeBlock* block = gFreeLists[index]) {
        ROUTINE_POOL_UNPOISON(block, kSmallestClass << index);
        gFreeLists[index] = block->next;
        return block;
    }
    return ::operator new(kSmallestClass << index);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size > kLargestClass) {
        ::operator delete(frame, size);
        return;
    }
    const std::size_t index = ClassOf(size);
    if (gDrained) {
        ::operator delete(frame, kSmallestClass << index);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = gFreeLists[index];
    gFreeLists[index] = block;
    ROUTINE_POOL_POISON(block, kSmallestClass << index);
}

}  // namespace engine::detail
