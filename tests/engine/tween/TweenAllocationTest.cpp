// Counts heap allocations inside a measured scope. The replaced operators below serve the whole
// test program; outside a scope they only forward to malloc and free. Aligned forms are left to
// the runtime, which pairs them with its own aligned deletes.
#include "TweenFixture.h"

#include <cstdlib>
#include <new>
#include <vector>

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

class AllocationCount {
public:
    AllocationCount() {
        gAllocations = 0;
        gCounting = true;
    }
    ~AllocationCount() { gCounting = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    [[nodiscard]] long Stop() {
        gCounting = false;
        return gAllocations;
    }
};
}  // namespace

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

using namespace engine;

namespace {

struct TweenAllocation : tweentest::TweenFixture {
    static constexpr int kBoxes = 100;
    std::vector<Transform*> boxes;
    std::vector<TweenHandle> handles;
    const AnimationCurve spin = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float gauge = 0;
    int counter = 0, completed = 0;
    Color tint;

    TweenAllocation() {
        for (int i = 0; i < kBoxes; ++i) boxes.push_back(Box());
        handles.reserve(kBoxes * 4);
    }

    // A frame's worth of the game's tween traffic: slot moves with callbacks capturing a few
    // pointers, pop-in scales, counters, fades, curve-eased spins, kills and completions.
    void Round() {
        handles.clear();
        int* done = &completed;
        float* g = &gauge;
        for (Transform* t : boxes) {
            handles.push_back(tween::LocalMove(t, {1, 0.5f, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([t, done, g] {
                *done += t != nullptr;
                *g += 1;
            }));
            handles.push_back(tween::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.05f));
            handles.push_back(tween::LocalRotate(t, Vector3{0, 0, 720}, 0.2f, RotateMode::FastBeyond360).SetEase(spin));
            handles.push_back(tween::FloatTo(t, 0.0f, 1.0f, 0.2f, [g](float v) { *g = v; }));
        }
        tween::IntTo(nullptr, 0, 500, 0.2f, [this](int v) { counter = v; });
        tween::FadeTo(nullptr, [this] { return tint; }, [this](Color c) { tint = c; }, 0.0f, 0.2f);
        tween::Delay(road, 0.1f).OnComplete([this] { tween::Kill(boxes.front(), true); });
        handles[3].Kill();
        handles[7].Complete();
        for (int frame = 0; frame < 30; ++frame) Manager().Update(1.0f / 60, 1.0f / 60);
    }
};

}  // namespace

TEST_F(TweenAllocation, StartingAndFinishingTweensAllocatesNothingOnceWarm) {
    {
        // The counter itself sees allocations, or the zero below would mean nothing.
        AllocationCount probe;
        handles.reserve(handles.capacity() + 1);
        ASSERT_EQ(probe.Stop(), 1);
    }
    Round();
    ASSERT_EQ(Manager().ActiveCount(), 0u);

    AllocationCount count;
    Round();
    const long allocations = count.Stop();

    EXPECT_EQ(Manager().ActiveCount(), 0u);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(boxes[5]->localPosition(), Vector3(1, 0.5f, 0));
}
