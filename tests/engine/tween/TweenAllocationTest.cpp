/*
 * Proves that starting, running and ending tweens needs no heap allocation once storage has grown.
 * The same mixed round runs twice: the first warms things up, the second is counted. Boxes and the
 * handle list are prepared in the constructor, outside the counted part.
 */
#include "TweenFixture.h"
#include "support/AllocationCounter.h"

#include <vector>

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
        // Each box adds four handles per round, 400 in all; clear() keeps this capacity, so
        // push_back never allocates in Round.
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
        // With four handles per box, 3 and 7 are the FloatTo tweens of the first and second box:
        // one is dropped, the other jumps to its end.
        handles[3].Kill();
        handles[7].Complete();
        // 30 frames of 1/60 s make 0.5 s, longer than the slowest tween (0.05 delay + 0.3), so
        // nothing is left active.
        for (int frame = 0; frame < 30; ++frame) Manager().Update(1.0f / 60, 1.0f / 60);
    }
};

}  // namespace

TEST_F(TweenAllocation, StartingAndFinishingTweensAllocatesNothingOnceWarm) {
    {
        // The counter itself sees allocations, or the zero below would mean nothing.
        testsupport::AllocationCount probe;
        // Asking for one more than the current capacity forces exactly one allocation.
        handles.reserve(handles.capacity() + 1);
        ASSERT_EQ(probe.Stop(), 1);
    }
    Round();
    ASSERT_EQ(Manager().ActiveCount(), 0u);

    testsupport::AllocationCount count;
    Round();
    // Counting stops before the expectations, so allocations made by the test framework cannot
    // enter the total.
    const long allocations = count.Stop();

    EXPECT_EQ(Manager().ActiveCount(), 0u);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(boxes[5]->localPosition(), Vector3(1, 0.5f, 0));
}
