// Where the allocations of a counted stretch come from: installed as the allocation counter's
// hook, it records the call stack of every counted allocation, each distinct stack once with
// how many allocations share it, in fixed tables (recording allocates nothing). Print lists
// them, most frequent first, symbolised where the build can (AddressSanitizer's symboliser);
// otherwise as module and offset, for `addr2line -C -f -e <module> <offset>`.
#pragma once

#include <cstdio>

namespace benchsupport {

/// The hook: records the calling stack. Its argument (the allocation's index) is not used.
void RecordAllocationSite(long index);
/// Forgets every recorded stack.
void ResetAllocationSites();
/// Allocations recorded since the last reset.
[[nodiscard]] long RecordedAllocations();
/// Prints at most `most` distinct stacks to `out`, most frequent first.
void PrintAllocationSites(std::FILE* out, int most = 1024);

}  // namespace benchsupport
