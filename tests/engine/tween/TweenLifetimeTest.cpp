/*
 * Covers how tweens end: by running out, by Kill or Complete, by the death of their target, or
 * from inside a callback or setter. Tests keep a TweenHandle, advance time with Run and then
 * compare the target's state with the number of callbacks. Calling Manager().Update directly
 * advances tweens without a whole application frame.
 */
#include "TweenFixture.h"

#include <memory>
#include <vector>

using namespace engine;

namespace {

struct TweenLifetime : tweentest::TweenFixture {};

// A component that is not a Transform, so tweens can be bound to something else on the same
// object.
class Gauge : public Component {
public:
    float value = 0;
};

}  // namespace

TEST_F(TweenLifetime, KillWithoutCompletionStopsWhereItIs) {
    Transform* t = Box();
    int calls = 0;
    const TweenHandle h = tween::LocalMoveX(t, 5, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    Run(0.5f);
    const float midway = t->localPosition().x;
    // Box starts at local x = 1, so halfway to 5 on a linear ease is 1 + 4 * 0.5 = 3.
    EXPECT_NEAR(midway, 3.0f, 1e-4f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    Run(1.0f);
    EXPECT_EQ(t->localPosition().x, midway);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenLifetime, KillWithCompletionJumpsToTheEndAndCallsBackOnce) {
    Transform* t = Box();
    int calls = 0;
    const TweenHandle h = tween::LocalMoveX(t, 5, 1.0f).OnComplete([&] { ++calls; });
    Run(0.5f);
    h.Complete();
    EXPECT_EQ(t->localPosition().x, 5.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
    // Moves the box off its end value; a tween that was still alive would pull it back to 5 during
    // the next run.
    t->SetLocalPosition({0, 0, 0});
    Run(1.0f);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenLifetime, CompletingAFadeStillInItsDelayKeepsTheColourItReads) {
    Color colour{0.2f, 0.4f, 0.6f, 1};
    // The tween has not started when it is completed, so the start colour has to be read at that
    // moment. Only alpha goes to the end value 0; red, green and blue must stay as the getter gave
    // them.
    tween::FadeTo(nullptr, [&] { return colour; }, [&](Color c) { colour = c; }, 0, 1.0f).SetDelay(2).Complete();
    EXPECT_EQ(colour, (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenLifetime, KillOnATargetEndsOnlyItsTweens) {
    Transform* a = Box("a");
    Transform* b = Box("b");
    int aCalls = 0;
    tween::LocalMove(a, {5, 5, 5}, 1.0f).OnComplete([&] { ++aCalls; });
    tween::Scale(a, 3.0f, 1.0f);
    tween::Delay(a, 1.0f).OnComplete([&] { ++aCalls; });
    const TweenHandle other = tween::LocalMove(b, {5, 5, 5}, 1.0f);
    Run(0.2f);
    // Kill returns how many tweens it ended. The delay counts as the third although it writes
    // nothing, because it was started with the same target.
    EXPECT_EQ(tween::Kill(a), 3);
    EXPECT_EQ(aCalls, 0);
    EXPECT_TRUE(other.IsActive());
    Run(1.0f);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(b->localPosition(), Vector3(5, 5, 5));
    EXPECT_NE(a->localPosition(), Vector3(5, 5, 5));
}

TEST_F(TweenLifetime, KillOnAGameObjectCoversItsTransformAndComponents) {
    Transform* t = Box();
    auto* gauge = t->gameObject()->AddComponent<Gauge>();
    int calls = 0;
    tween::LocalMoveX(t, 5, 1.0f).OnComplete([&] { ++calls; });
    tween::FloatTo(gauge, 0.0f, 1.0f, 1.0f, [gauge](float v) { gauge->value = v; }).OnComplete([&] { ++calls; });
    tween::Delay(t->gameObject(), 1.0f).OnComplete([&] { ++calls; });
    const TweenHandle parents = tween::LocalMoveX(road->transform(), 5, 1.0f);
    // The three tweens are bound to the transform, a component and the object itself, and one call
    // ends them all. The tween on the parent is outside its reach.
    EXPECT_EQ(tween::Kill(t->gameObject(), true), 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(t->localPosition().x, 5.0f);
    EXPECT_EQ(gauge->value, 1.0f);
    EXPECT_TRUE(parents.IsActive());
}

TEST_F(TweenLifetime, ADestroyedTargetEndsItsTweensWithoutTouchingThem) {
    Transform* t = Box();
    auto* gauge = t->gameObject()->AddComponent<Gauge>();
    int writes = 0, calls = 0;
    // Both callbacks use raw pointers to the target, so they must not run once it is gone.
    const TweenHandle move = tween::LocalMoveX(t, 5, 1.0f).OnComplete([t] { t->SetLocalPosition({}); });
    const TweenHandle fill = tween::FloatTo(gauge, 0.0f, 1.0f, 1.0f, [gauge, &writes](float v) {
                                 gauge->value = v;
                                 ++writes;
                             }).OnComplete([&calls, gauge] { calls += gauge->value > 0; });
    Run(0.1f);
    const int writesBefore = writes;
    // Destroyed and already freed before the tweens next run: touching them would be a use
    // after free.
    Destroy(t->gameObject());
    // Frees the objects now instead of at a later point in the frame, so the tweens next run with
    // their targets already released.
    app.world().FlushDestroyed();
    Run(1.5f);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenLifetime, ATargetMarkedForDestructionIsNeitherWrittenNorCompleted) {
    Transform* parent = Box("parent");
    Transform* child = GameObject::Create("child", parent)->transform();
    int calls = 0;
    const TweenHandle moving = tween::LocalMoveX(child, 5, 1.0f).OnComplete([&] { ++calls; });
    const TweenHandle scaling = tween::Scale(child, 3.0f, 1.0f).OnComplete([&] { ++calls; });
    Run(0.1f);
    const Vector3 position = child->localPosition(), scale = child->localScale();
    // Only marks the parent, and the mark has to count for the child too. No application frame
    // runs after this, so the child can still be read below.
    Destroy(parent->gameObject());
    // Complete on a marked target drops the tween without the jump to the end or the callback.
    scaling.Complete();
    Manager().Update(0.1f, 0.1f);
    EXPECT_EQ(child->localPosition(), position);
    EXPECT_EQ(child->localScale(), scale);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(moving.IsActive());
    EXPECT_FALSE(scaling.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenLifetime, ACallbackMayChainANewTweenOnTheSameTarget) {
    Transform* t = Box();
    TweenHandle second;
    float xWhenFirstEnded = 0;
    tween::LocalMoveX(t, 2, 0.1f).OnComplete([&] {
        // The end value is written before the callback runs, so the callback sees x = 2 and a
        // tween it starts begins from there.
        xWhenFirstEnded = t->localPosition().x;
        second = tween::LocalMoveX(t, 3, 0.1f);
    });
    Run(0.1f);
    EXPECT_EQ(xWhenFirstEnded, 2.0f);
    ASSERT_TRUE(second.IsActive());
    // The chained tween first moves on the next frame.
    EXPECT_EQ(t->localPosition().x, 2.0f);
    Run(0.11f);
    EXPECT_EQ(t->localPosition().x, 3.0f);
}

TEST_F(TweenLifetime, ACallbackMayKillTweensOfItsTargetThatWouldEndLaterInTheSameFrame) {
    Transform* t = Box();
    bool laterCalled = false;
    // Both 0.1 s tweens are due in the same frame. This one was started first, and its callback
    // kills the scale tween before that can finish.
    tween::LocalMoveX(t, 2, 0.1f).OnComplete([t] { tween::Kill(t); });
    const TweenHandle later = tween::Scale(t, 3.0f, 0.1f).OnComplete([&] { laterCalled = true; });
    const TweenHandle longer = tween::LocalMoveZ(t, 9, 1.0f);
    Run(0.1f);
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(longer.IsActive());
    EXPECT_FALSE(laterCalled);
    // The killed tween must not get its final write either, so the scale never reaches 3.
    EXPECT_NE(t->localScale(), Vector3(3));
}

TEST_F(TweenLifetime, CompletingATargetsTweensKeepsTheTweensTheirCallbacksStart) {
    Transform* t = Box();
    TweenHandle restarted;
    int calls = 0;
    tween::LocalMoveX(t, 2, 1.0f).OnComplete([&] {
        ++calls;
        restarted = tween::LocalMoveY(t, 4, 0.5f);
    });
    tween::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++calls; });
    // Only the two tweens that existed at the call are ended and counted. The one started by the
    // first callback has the same target but must not be swept up, or restarting from a callback
    // would be impossible.
    EXPECT_EQ(tween::Kill(t, true), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(restarted.IsActive());
    Run(0.6f);
    // x comes from the completed move, y from the restarted tween, and z is still the box's
    // starting 1.
    EXPECT_EQ(t->localPosition(), Vector3(2, 4, 1));
}

TEST_F(TweenLifetime, ACallbackMayReplaceTheRunningSlotTween) {
    // A soldier re-laid out by a timer: kill the running slot tween, start a new one.
    Transform* t = Box();
    TweenHandle slot = tween::LocalMove(t, {1, 0.5f, 0}, 0.5f);
    tween::Delay(t, 0.1f).OnComplete([&] {
        // Without the kill, the old 0.5 s tween would keep writing the same position and outlast
        // its replacement.
        if (slot.IsPlaying()) slot.Kill();
        slot = tween::LocalMove(t, {-1, 0.5f, 0}, 0.1f).SetEase(Ease::Linear);
    });
    // The timer fires at 0.1 s and the new move takes another 0.1 s, so 0.3 s covers both with
    // some frames to spare.
    Run(0.3f);
    EXPECT_FALSE(slot.IsActive());
    EXPECT_EQ(t->localPosition(), Vector3(-1, 0.5f, 0));
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenLifetime, ASetterMayCompleteItsOwnTween) {
    std::vector<float> writes;
    writes.reserve(8);
    TweenHandle self;
    self = tween::FloatTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) {
        writes.push_back(v);
        // Completing from inside the setter calls the setter again with the end value 1. The Kill
        // in that nested call must do nothing, so there are two writes and no endless recursion.
        self.Kill(true);
    });
    Run(0.5f);
    EXPECT_FALSE(self.IsActive());
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1], 1.0f);
}

TEST_F(TweenLifetime, AStaleHandleStaysInactiveWhenItsSlotIsReused) {
    const TweenHandle first = tween::Delay(nullptr, 0);
    app.Advance(1);
    const TweenHandle second = tween::Delay(nullptr, 1);
    // The rest of the test means something only if the slot really was reused. Since both handles
    // then share an index, the index alone cannot tell them apart.
    ASSERT_EQ(second.index(), first.index());
    EXPECT_FALSE(first.IsActive());
    // Neither call through the old handle may reach the tween that now occupies the slot.
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(TweenLifetime, WhatACallbackCapturedIsReleasedWhenItsTweenEnds) {
    auto completed = std::make_shared<int>(0);
    auto killed = std::make_shared<int>(0);
    tween::Delay(nullptr, 0.1f).OnComplete([completed] { ++*completed; });
    const TweenHandle h = tween::Delay(nullptr, 1.0f).OnComplete([killed] { ++*killed; });
    // One reference is the local variable and the other is the copy captured in the stored
    // callback.
    EXPECT_EQ(completed.use_count(), 2);
    h.Kill();
    // Kill releases the capture at once, with no frame in between.
    EXPECT_EQ(killed.use_count(), 1);
    Run(0.2f);
    EXPECT_EQ(*completed, 1);
    EXPECT_EQ(completed.use_count(), 1);
}

TEST_F(TweenLifetime, ADelayCallsBackAfterItsTime) {
    int calls = 0;
    tween::Delay(road, 0.5f).OnComplete([&] { ++calls; });
    Run(0.45f);
    EXPECT_EQ(calls, 0);
    // 0.45 + 0.06 = 0.51 s, just past the delay; the margin absorbs rounding in the frame steps.
    Run(0.06f);
    EXPECT_EQ(calls, 1);
}
