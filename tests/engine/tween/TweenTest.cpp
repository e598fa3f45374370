/*
 * Checks tweens from the call that starts them to the value they leave behind, using the returned
 * handles and the shared manager. A test starts tweens on boxes or on setters that write to
 * captured locals, moves time on, then compares values and handle states. Run and app.Advance go
 * through the application, while Manager().Update hands over one exact step when the number in
 * flight matters. A box starts at local (1, 1, 1) under a parent at (10, 2, 0), hence at world
 * (11, 3, 1), and the expected positions follow from that. Finished tweens are mostly compared
 * exactly, running ones with a tolerance.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using tweentest::SameRotation;

namespace {
struct Tweens : tweentest::TweenFixture {};
}  // namespace

// Starts one tween per case, each on its own box, and lets them all run together. After 0.1 s
// every handle must still be active; after 0.35 s, past the 0.3 s duration, each must have ended
// on its end value. Positions and scales are compared exactly, so the last write has to be the end
// value itself and not the result of an interpolation that comes close.
TEST_F(Tweens, EveryTransformKindEndsExactlyOnItsEndValue) {
    struct Case {
        std::string name;
        // Returns the handle rather than finishing the setup, so that the loop below can give
        // every case the same easing.
        std::function<TweenHandle(Transform*)> start;
        std::function<void(Transform*)> check;
    };
    const Quaternion q = math::Euler(10, 20, 30);
    const std::vector<Case> cases = {
        {"LocalMove", [](Transform* t) { return tween::LocalMove(t, {1.5f, 0.5f, -2}, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(1.5f, 0.5f, -2)); }},
        {"Move", [](Transform* t) { return tween::Move(t, {4, 1, 2}, 0.3f); },
         [](Transform* t) {
             // The world target and the parent's offset give the local result: (4, 1, 2) - (10, 2,
             // 0) = (-6, -1, 2).
             EXPECT_EQ(t->position(), Vector3(4, 1, 2));
             EXPECT_EQ(t->localPosition(), Vector3(-6, -1, 2));
         }},
        {"LocalMoveX", [](Transform* t) { return tween::LocalMoveX(t, 3, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(3, 1, 1)); }},
        {"LocalMoveY", [](Transform* t) { return tween::LocalMoveY(t, -1, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(1, -1, 1)); }},
        {"LocalMoveZ", [](Transform* t) { return tween::LocalMoveZ(t, 4, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(1, 1, 4)); }},
        {"MoveX", [](Transform* t) { return tween::MoveX(t, 12, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->position(), Vector3(12, 3, 1)); }},
        {"MoveY", [](Transform* t) { return tween::MoveY(t, 0.5f, 0.3f); },
         [](Transform* t) {
             // Only the world y may change. With the parent at y = 2, the local y becomes 0.5 - 2
             // = -1.5 while x and z stay as they were.
             EXPECT_EQ(t->position(), Vector3(11, 0.5f, 1));
             EXPECT_EQ(t->localPosition(), Vector3(1, -1.5f, 1));
         }},
        {"MoveZ", [](Transform* t) { return tween::MoveZ(t, -3, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->position(), Vector3(11, 3, -3)); }},
        {"LocalRotate quaternion", [q](Transform* t) { return tween::LocalRotate(t, q, 0.3f); },
         [q](Transform* t) { EXPECT_TRUE(SameRotation(t->localRotation(), q)); }},
        {"LocalRotate degrees", [](Transform* t) { return tween::LocalRotate(t, {0, 90, 0}, 0.3f); },
         [](Transform* t) { EXPECT_TRUE(SameRotation(t->localRotation(), math::Euler(0, 90, 0))); }},
        {"Rotate quaternion", [q](Transform* t) { return tween::Rotate(t, q, 0.3f); },
         [q](Transform* t) { EXPECT_TRUE(SameRotation(t->rotation(), q)); }},
        {"Rotate degrees", [](Transform* t) { return tween::Rotate(t, Vector3{-30, 0, 45}, 0.3f); },
         [](Transform* t) { EXPECT_TRUE(SameRotation(t->rotation(), math::Euler(-30, 0, 45))); }},
        {"Scale", [](Transform* t) { return tween::Scale(t, {2, 3, 4}, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3(2, 3, 4)); }},
        {"Scale uniform", [](Transform* t) { return tween::Scale(t, 0.0f, 0.3f); },
         [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3(0, 0, 0)); }},
    };
    // Boxes and handles are filled in the order of the cases, so one index finds all three in the
    // checking loop.
    std::vector<Transform*> boxes;
    std::vector<TweenHandle> handles;
    for (const Case& c : cases) {
        boxes.push_back(Box(c.name.c_str()));
        // The turned start gives the rotation cases a way to go, since none of their targets
        // equals 170 degrees about y.
        boxes.back()->SetLocalRotation(math::Euler(0, 170, 0));
        // OutBack overshoots just before the end, where a sloppy finish would show.
        handles.push_back(c.start(boxes.back()).SetEase(Ease::OutBack));
    }
    Run(0.1f);
    for (const TweenHandle& h : handles) EXPECT_TRUE(h.IsActive());
    Run(0.25f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Names the case in a failure message, which would otherwise point at the same line for
        // all of them.
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(handles[i].IsActive());
        cases[i].check(boxes[i]);
    }
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

// Covers the two ways to give a start value. One form takes from, to, duration and then the
// setter; the other takes a getter, the setter, the end value and the duration. The handles are
// dropped at once, which must not stop the tweens.
TEST_F(Tweens, EverySetterKindEndsExactlyOnItsEndValue) {
    // The -1 start values differ from the expected results, so a setter that is never called
    // cannot pass unnoticed.
    float fromTo = -1, fromGetter = -1;
    int counter = -1, counterFromGetter = -1;
    Color tint, faded{0.2f, 0.4f, 0.6f, 1}, tintFromGetter;
    Vector2 v2{-1};
    Vector3 v3{-1};
    tween::FloatTo(nullptr, 0.0f, 0.3f, 0.3f, [&](float v) { fromTo = v; }).SetEase(Ease::OutBack);
    tween::FloatTo(nullptr, [] { return 5.0f; }, [&](float v) { fromGetter = v; }, 0.7f, 0.3f);
    tween::IntTo(nullptr, 3, 1234567, 0.3f, [&](int v) { counter = v; });
    tween::IntTo(nullptr, [] { return 9; }, [&](int v) { counterFromGetter = v; }, -2, 0.3f);
    tween::ColorTo(nullptr, Color::White(), Color{0.1f, 0.2f, 0.3f, 0.4f}, 0.3f, [&](Color c) { tint = c; });
    tween::ColorTo(nullptr, [] { return Color::Black(); }, [&](Color c) { tintFromGetter = c; }, Color::Clear(), 0.3f);
    // The getter and setter share one colour, and the fade may touch only its alpha: red, green
    // and blue must come out as 0.2, 0.4 and 0.6.
    tween::FadeTo(nullptr, [&] { return faded; }, [&](Color c) { faded = c; }, 0.35f, 0.3f).SetEase(Ease::InOutSine);
    tween::Vector2To(nullptr, Vector2{0, 0}, Vector2{-35, 12.5f}, 0.3f, [&](Vector2 v) { v2 = v; });
    tween::Vector3To(nullptr, [] { return Vector3{1, 2, 3}; }, [&](Vector3 v) { v3 = v; }, Vector3{0.1f, 0.2f, 0.3f},
                     0.3f);
    Run(0.35f);
    EXPECT_EQ(fromTo, 0.3f);
    EXPECT_EQ(fromGetter, 0.7f);
    EXPECT_EQ(counter, 1234567);
    EXPECT_EQ(counterFromGetter, -2);
    EXPECT_EQ(tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(tintFromGetter, Color::Clear());
    EXPECT_EQ(faded, (Color{0.2f, 0.4f, 0.6f, 0.35f}));
    EXPECT_EQ(v2, Vector2(-35, 12.5f));
    EXPECT_EQ(v3, Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

// Both boxes go from x = 1 to x = 2. OutBack must pass the end by more than 0.05 and InBack must
// first drop more than 0.05 below the start, so progress may not be clamped to 0..1 while the
// tween runs.
TEST_F(Tweens, BackEasingsOvershootInFlightAndStillLandOnTheEnd) {
    Transform* out = Box("out");
    Transform* in = Box("in");
    tween::LocalMoveX(out, 2, 0.5f).SetEase(Ease::OutBack);
    tween::LocalMoveX(in, 2, 0.5f).SetEase(Ease::InBack);
    // Each bound starts on the wrong side of its check, so only positions seen in flight can
    // satisfy it.
    float highest = 0, lowest = 10;
    // Forty frames outlast the 0.5 s tweens. The extremes are sampled on each frame because they
    // are gone once the boxes have landed.
    for (int frame = 0; frame < 40; ++frame) {
        app.Advance(1);
        highest = std::max(highest, out->localPosition().x);
        lowest = std::min(lowest, in->localPosition().x);
    }
    EXPECT_GT(highest, 2.05f);
    EXPECT_LT(lowest, 0.95f);
    EXPECT_EQ(out->localPosition().x, 2.0f);
    EXPECT_EQ(in->localPosition().x, 2.0f);
}

TEST_F(Tweens, DefaultEasingIsOutQuadAndLinearIsStraight) {
    float eased = 0, straight = 0;
    tween::FloatTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { eased = v; });
    tween::FloatTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { straight = v; }).SetEase(Ease::Linear);
    Manager().Update(0.5f, 0.5f);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where linear gives 0.5.
    EXPECT_FLOAT_EQ(eased, 0.75f);
    EXPECT_FLOAT_EQ(straight, 0.5f);
}

TEST_F(Tweens, ACurveEasesOverItsWholeTimeSpan) {
    // Rises to twice the distance at the middle, then settles back.
    const AnimationCurve hump{{{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}}};
    // Keys from t = 2 to t = 4: the tween still runs it from start to end.
    const AnimationCurve late = AnimationCurve::Linear(2, 0, 4, 1);
    float humped = 0, shifted = 0;
    // At half time the hump is at its key of value 2, so the result is 0 + 10 * 2 = 20, twice the
    // distance. The end must still be exactly 10.
    const TweenHandle h = tween::FloatTo(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { humped = v; }).SetEase(hump);
    // Half of the tween's time maps to the middle of the keys, t = 3, where the line is at 0.5 and
    // the result is 5. Using the progress as the curve's time directly would read it before its
    // first key.
    tween::FloatTo(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { shifted = v; }).SetEase(late);
    Manager().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(humped, 20.0f);
    EXPECT_FLOAT_EQ(shifted, 5.0f);
    Manager().Update(0.5f, 0.5f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(humped, 10.0f);
    EXPECT_EQ(shifted, 10.0f);
}

TEST_F(Tweens, ACurveWithoutKeysIsRefusedAndTheEasingKept) {
    float value = 0;
    LogCapture log;
    // The refusal leaves the chain usable and keeps the easing set just before it. At a quarter of
    // the time Linear gives 0.25, whereas a fall back to the default OutQuad would give 1 - 0.75^2
    // = 0.4375.
    tween::FloatTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetEase(AnimationCurve{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "easing curve without keys; it keeps easing Linear"));
    Manager().Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// The same 765 degrees, two full turns plus 45, are given to both boxes. FastBeyond360
// interpolates the angle itself, while the default mode goes only to the orientation it stands
// for.
TEST_F(Tweens, EulerRotationBeyond360SpinsEveryTurnWhileFastTakesTheShortWay) {
    Transform* spinner = Box("spinner");
    Transform* turner = Box("turner");
    tween::LocalRotate(spinner, Vector3{0, 0, 765}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    tween::LocalRotate(turner, Vector3{0, 0, 765}, 1.0f).SetEase(Ease::Linear);
    Manager().Update(0.25f, 0.25f);
    // A quarter of 765 is 191.25.
    EXPECT_NEAR(spinner->localEulerAngles().z, 191.25f, 1e-3f);
    // 765 is the same orientation as 45, and a quarter of 45 is 11.25.
    EXPECT_NEAR(turner->localEulerAngles().z, 11.25f, 1e-3f);
    Manager().Update(0.75f, 0.75f);
    // Both modes end in the same orientation, so only the check in flight tells them apart.
    EXPECT_TRUE(SameRotation(spinner->localRotation(), math::Euler(0, 0, 45)));
    EXPECT_TRUE(SameRotation(turner->localRotation(), math::Euler(0, 0, 45)));
}

// The run has more updates than there are numbers from 0 to 10, so an update that leaves the
// rounded value unchanged must not call the setter again.
TEST_F(Tweens, IntegerCounterWritesEachWholeNumberOnceInOrder) {
    std::vector<int> written;
    written.reserve(32);
    tween::IntTo(nullptr, 0, 10, 1.0f, [&](int v) { written.push_back(v); }).SetEase(Ease::Linear);
    Run(1.1f);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), 0);
    EXPECT_EQ(written.back(), 10);
    // Looks for a neighbour pair whose first number is greater than or equal to the second.
    // Finding none means the list strictly rises, which rules out repeats as well as steps back.
    EXPECT_TRUE(std::adjacent_find(written.begin(), written.end(), std::greater_equal<>()) == written.end());
}

// Time scale 0 must hold both a running tween and one still in its delay, without ending either.
// SetUnscaled takes a tween out of this, so it finishes its 0.5 s within the same second.
TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesRun) {
    Transform* scaled = Box("scaled");
    Transform* delayed = Box("delayed");
    Transform* unscaled = Box("unscaled");
    const TweenHandle a = tween::LocalMoveX(scaled, 5, 0.5f);
    const TweenHandle b = tween::LocalMoveX(delayed, 5, 0.5f).SetDelay(0.1f);
    const TweenHandle c = tween::LocalMoveX(unscaled, 5, 0.5f).SetUnscaled();
    Time::timeScale = 0;
    Run(1.0f);
    EXPECT_EQ(scaled->localPosition().x, 1.0f);
    EXPECT_EQ(delayed->localPosition().x, 1.0f);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(unscaled->localPosition().x, 5.0f);
    EXPECT_FALSE(c.IsActive());

    Time::timeScale = 2;
    // At time scale 2 the 0.35 s count as 0.7 s, enough for the delayed tween's 0.1 s of waiting
    // and 0.5 s of moving.
    Run(0.35f);
    EXPECT_EQ(scaled->localPosition().x, 5.0f);
    EXPECT_EQ(delayed->localPosition().x, 5.0f);
}

TEST_F(Tweens, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
    Transform* t = Box();
    const TweenHandle h = tween::LocalMoveX(t, 3, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(t->localPosition().x, 1.0f);
    // A tween waiting out its delay counts as playing; only a pause changes that.
    EXPECT_TRUE(h.IsPlaying());
    // Someone else moves the box during the delay: the tween starts from there.
    t->SetLocalPosition({2, 1, 1});
    // 0.75 s have now passed, 0.5 s of them delay. The tween is halfway from the moved start 2 to
    // 3, so x is 2.5; a start read at creation would give 2.
    Run(0.5f);
    EXPECT_NEAR(t->localPosition().x, 2.5f, 1e-4f);
    Run(0.3f);
    EXPECT_EQ(t->localPosition().x, 3.0f);
}

TEST_F(Tweens, TheRestOfAFrameAfterTheDelayAlreadyCounts) {
    float value = 0;
    tween::FloatTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.25f);
    // Of the 0.5 s step the delay takes 0.25 s and the tween gets the other 0.25 s. Dropping the
    // rest would make each delayed tween late by up to a frame.
    Manager().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(Tweens, ATweenEndsOnTheFrameItsTimeIsUpDespiteRounding) {
    // Three 0.1 s steps add up to a hair less than 0.3 in floating point.
    float value = 0;
    const TweenHandle h = tween::FloatTo(nullptr, 0.0f, 1.0f, 0.3f, [&](float v) { value = v; });
    // No fourth step follows, so the tween has to end on this third one.
    for (int i = 0; i < 3; ++i) Manager().Update(0.1f, 0.1f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(value, 1.0f);
}

// Such a tween does not finish inside the call that creates it. It stays active until the first
// update, which leaves time to chain settings onto the handle, and then goes straight to its end
// value.
TEST_F(Tweens, ZeroAndNegativeDurationsEndOnTheFirstUpdate) {
    float zero = 0, negative = 0;
    LogCapture log;
    const TweenHandle a = tween::FloatTo(nullptr, 0.0f, 4.0f, 0.0f, [&](float v) { zero = v; });
    const TweenHandle b = tween::FloatTo(nullptr, 0.0f, 4.0f, -1.0f, [&](float v) { negative = v; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "duration must be zero or more seconds, not -1; using 0"));
    EXPECT_TRUE(a.IsActive());
    app.Advance(1);
    EXPECT_EQ(zero, 4.0f);
    EXPECT_EQ(negative, 4.0f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(Tweens, PausedTweensHoldUntilPlayedAgain) {
    Transform* t = Box();
    const TweenHandle h = tween::LocalMoveX(t, 5, 0.5f);
    Run(0.1f);
    const float held = t->localPosition().x;
    h.Pause();
    // This is twice the tween's duration, so any time counted during the pause would show as
    // movement.
    Run(1.0f);
    EXPECT_EQ(t->localPosition().x, held);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    // With the 0.1 s from before the pause this makes 0.55 s, just past the duration of 0.5 s. The
    // tween goes on from where it stopped.
    Run(0.45f);
    EXPECT_EQ(t->localPosition().x, 5.0f);
}

TEST_F(Tweens, AMissingTransformIsLoggedAndGivesAnInactiveHandle) {
    LogCapture log;
    bool called = false;
    const TweenHandle h =
        tween::LocalMove(nullptr, {1, 2, 3}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { called = true; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween::LocalMove was given no transform"));
    EXPECT_FALSE(h.IsActive());
    // Even an explicit Kill(true) must not run the callback, because no tween was ever started.
    h.Kill(true);
    Run(0.2f);
    EXPECT_FALSE(called);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}
