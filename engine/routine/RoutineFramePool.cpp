#include "engine/routine/RoutineFramePool.h"

#include <array>
#include <new>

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

// Trivially destructible on purpose: frames may still be freed during static destruction.
constinit std::array<FreeBlock*, kClassCount> gFreeLists{};

std::size_t ClassOf(std::size_t size) {
    std::size_t index = 0;
    for (std::size_t capacity = kSmallestClass; capacity < size; capacity <<= 1) ++index;
    return index;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    if (size > kLargestClass) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    if (FreeBlock* block = gFreeLists[index]) {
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
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = gFreeLists[index];
    gFreeLists[index] = block;
}

}  // namespace engine::detail
