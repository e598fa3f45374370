// Counts the program's heap allocations while the game asks it to: every malloc, calloc and
// realloc of the thread that switched counting on, which covers operator new and the C
// libraries the game links (SQLite, SDL). A release build counts in replaced malloc functions
// that forward to the C library's; a build with AddressSanitizer counts through the sanitizer's
// allocation hook. Other threads (the sound mixer, the GL driver's workers) are not counted.
// Outside a counted stretch an allocation costs one test of a thread-local flag.
#pragma once

namespace engine {

class AllocationCounter {
public:
    /// Counting on and off for the calling thread.
    static void Start();
    static void Stop();
    [[nodiscard]] static bool Counting();
    /// Allocations counted since the last reset.
    [[nodiscard]] static long Count();
    static void Reset();

    /// Called on each counted allocation with the count before it, while counting is paused,
    /// so that it may record where the allocation came from (even if that allocates). Null: none.
    using Hook = void (*)(long index);
    static void SetHook(Hook hook);
};

/// Switches counting off for the calling thread over a scope, then back to what it was.
class UncountedScope {
public:
    UncountedScope() : was_(AllocationCounter::Counting()) { AllocationCounter::Stop(); }
    ~UncountedScope() {
        if (was_) AllocationCounter::Start();
    }
    UncountedScope(const UncountedScope&) = delete;
    UncountedScope& operator=(const UncountedScope&) = delete;

private:
    bool was_;
};

}  // namespace engine
