// Memory for routine frames. Routines start and end all the time (a merge check per soldier,
// a recycle timer per effect), so their frames are recycled through free lists of a few size
// classes instead of going back to the heap.
#pragma once

#include <cstddef>

namespace engine::detail {

/// A block of at least `size` bytes, aligned like ::operator new.
[[nodiscard]] void* AllocateRoutineFrame(std::size_t size);
/// Returns a block; `size` must be the size it was allocated with.
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
