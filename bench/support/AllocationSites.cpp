#include "support/AllocationSites.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <numeric>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_symbolize_pc(void* pc, const char* format, char* out, std::size_t size);
#endif

namespace benchsupport {

namespace {

// The hook's own frame; the allocator's (a few, more under AddressSanitizer) are kept, since
// how many there are differs with the allocation's kind and the build.
constexpr int kSkipped = 1;
constexpr int kDepth = 24;
constexpr int kSites = 1024;

struct Site {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    long count = 0;
};

std::array<Site, kSites> gSites;
int gUsed = 0;
long gRecorded = 0;
long gUnrecorded = 0;  // allocations of stacks beyond the table's room

bool Primed() {
    // The unwinder loads itself on its first use; that is done here, before anything is counted.
    static const bool primed = [] {
        void* frame[1];
        return backtrace(frame, 1) >= 0;
    }();
    return primed;
}
const bool kPrimed = Primed();

}  // namespace

void RecordAllocationSite(long) {
    void* raw[kDepth + kSkipped];
    const int got = backtrace(raw, kDepth + kSkipped) - kSkipped;
    const int depth = std::max(got, 0);
    ++gRecorded;
    for (int i = 0; i < gUsed; ++i) {
        Site& site = gSites[static_cast<std::size_t>(i)];
        if (site.depth == depth && std::equal(raw + kSkipped, raw + kSkipped + depth, site.frames.begin())) {
            ++site.count;
            return;
        }
    }
    if (gUsed == kSites) {
        ++gUnrecorded;
        return;
    }
    Site& site = gSites[static_cast<std::size_t>(gUsed++)];
    std::copy(raw + kSkipped, raw + kSkipped + depth, site.frames.begin());
    site.depth = depth;
    site.count = 1;
}

void ResetAllocationSites() {
    gUsed = 0;
    gRecorded = gUnrecorded = 0;
}

long RecordedAllocations() { return gRecorded; }

void PrintAllocationSites(std::FILE* out, int most) {
    (void)kPrimed;
    std::array<int, kSites> order{};
    std::iota(order.begin(), order.begin() + gUsed, 0);
    std::sort(order.begin(), order.begin() + gUsed, [](int a, int b) {
        return gSites[static_cast<std::size_t>(a)].count > gSites[static_cast<std::size_t>(b)].count;
    });
    std::fprintf(out, "%ld allocations from %d distinct call stacks%s\n", gRecorded, gUsed,
                 gUnrecorded ? " (the table was full: some stacks not kept)" : "");
    for (int shown = 0; shown < std::min(gUsed, most); ++shown) {
        const Site& site = gSites[static_cast<std::size_t>(order[static_cast<std::size_t>(shown)])];
        std::fprintf(out, "%ld allocations from:\n", site.count);
        std::fflush(out);
#if defined(__SANITIZE_ADDRESS__)
        for (int i = 0; i < site.depth; ++i) {
            char line[512];
            // A return address points after the call; one byte back names the call's line.
            __sanitizer_symbolize_pc(static_cast<char*>(site.frames[static_cast<std::size_t>(i)]) - 1, "%f %L", line,
                                     sizeof line);
            std::fprintf(out, "    %s\n", line);
        }
#else
        backtrace_symbols_fd(const_cast<void* const*>(site.frames.data()), site.depth, fileno(out));
#endif
    }
    std::fflush(out);
}

}  // namespace benchsupport
