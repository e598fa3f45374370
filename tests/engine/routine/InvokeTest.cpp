/*
 * Tests delayed method calls on a component: when they fire, in what order, and what cancels them.
 * Component methods write frame-stamped entries to a global trace, and the tests compare that
 * trace as text. Set-up runs one frame and then clears the trace, so calls scheduled by a test
 * start from frame 1. At 60 frames a second a delay of 0.1 s is six frames, which is why so many
 * expectations name frame 7.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Shared by the tests in this file, so each set-up has to clear it before anything is measured.
std::vector<std::string> gTrace;

// Stamps the entry with the current frame, as in "F7 Hit", so one string comparison checks both
// timing and order.
void Trace(std::string_view what) { gTrace.push_back(fmt::format("F{} {}", Time::frameCount, what)); }

std::string TraceText() { return fmt::format("{}", fmt::join(gTrace, ", ")); }

class Target : public Component {
public:
    bool traceFrame = false;
    bool invokeInUpdate = false;

    void Update() override {
        if (traceFrame) Trace("Update");
        // The exchange clears the flag as it reads it, so the call is scheduled in one frame and
        // not again in the next.
        if (std::exchange(invokeInUpdate, false)) Invoke(&Target::Hit, 0);
    }
    void LateUpdate() override {
        if (traceFrame) Trace("LateUpdate");
    }

    void Hit() { Trace("Hit"); }
    void Miss() { Trace("Miss"); }
    // Schedules from inside a firing call, which changes the list of pending calls while it is
    // being worked through.
    void Chain() {
        Trace("Chain");
        Invoke(&Target::Hit, 0);
    }
    void CancelsMiss() {
        Trace("CancelsMiss");
        CancelInvoke(&Target::Miss);
    }
    void Jams() { throw std::runtime_error("jammed"); }
};

struct Invokes : ::testing::Test {
    Application app;
    Target* target = nullptr;

    void SetUp() override {
        target = GameObject::Create("Target")->AddComponent<Target>();
        // Frame 1 is spent here so that the component's start-up is over and the clock stands at
        // 1/60 s when a test schedules its calls.
        app.Advance(1);
        gTrace.clear();
    }
};

}  // namespace

TEST_F(Invokes, FireOnceAfterUpdateOfTheFrameTheyAreDue) {
    target->traceFrame = true;
    target->Invoke(&Target::Hit, 0.1f);  // due at 0.1167 s: frame 7
    EXPECT_TRUE(target->IsInvoking(&Target::Hit));
    EXPECT_FALSE(target->IsInvoking(&Target::Miss));
    app.Advance(12);
    std::vector<std::string> hits;
    // Picks each hit together with its neighbours. With frame tracing on, an Update precedes the
    // hit and a LateUpdate follows it, so both neighbouring entries exist.
    for (std::size_t i = 0; i < gTrace.size(); ++i)
        if (gTrace[i].ends_with("Hit")) hits.push_back(gTrace[i - 1] + ", " + gTrace[i] + ", " + gTrace[i + 1]);
    EXPECT_EQ(hits, (std::vector<std::string>{"F7 Update, F7 Hit, F7 LateUpdate"}));
    EXPECT_FALSE(target->IsInvoking(&Target::Hit));
}

TEST_F(Invokes, ANoDelayInvokeFromUpdateFiresInTheNextFrame) {
    target->traceFrame = true;
    // Update schedules the call in frame 2, before that frame's pass over delayed calls. The pass
    // must still leave it for frame 3.
    target->invokeInUpdate = true;
    app.Advance(2);
    EXPECT_EQ(TraceText(), "F2 Update, F2 LateUpdate, F3 Update, F3 Hit, F3 LateUpdate");
}

TEST_F(Invokes, SeveralInvokesOfOneMethodEachFireInTheOrderScheduled) {
    target->Invoke(&Target::Miss, 0.1f);
    target->Invoke(&Target::Hit, 0.1f);
    target->Invoke(&Target::Hit, 0.1f);
    // Scheduled last but due first: 0.05 s is three frames, so it fires in frame 4. The other
    // three are due together in frame 7 and keep their scheduling order.
    target->Invoke(&Target::Hit, 0.05f);
    app.Advance(10);
    EXPECT_EQ(TraceText(), "F4 Hit, F7 Miss, F7 Hit, F7 Hit");
}

TEST_F(Invokes, AnInvokeMayScheduleAndCancelInvokes) {
    target->Invoke(&Target::Chain, 0.05f);
    target->Invoke(&Target::CancelsMiss, 0.1f);
    target->Invoke(&Target::Miss, 0.1f);  // due in the same pass, after the call that cancels it
    app.Advance(10);
    // The call scheduled with no delay by Chain waits for the next frame.
    EXPECT_EQ(TraceText(), "F4 Chain, F5 Hit, F7 CancelsMiss");
}

TEST_F(Invokes, DisablingCancelsWhatIsLeftAfterOthersFiredOrWereCancelled) {
    // Fires in frame 2 and leaves the trace's single entry. The two 0.5 s calls are still pending
    // when the cancelling begins.
    target->Invoke(&Target::Hit, 0);
    target->Invoke(&Target::Miss, 0.5f);
    target->Invoke(&Target::Chain, 0.5f);
    app.Advance(2);
    ASSERT_EQ(gTrace.size(), 1u) << TraceText();
    target->CancelInvoke(&Target::Chain);
    // Disabling drops the pending Miss at once, and enabling again does not bring it back.
    target->SetEnabled(false);
    target->SetEnabled(true);
    EXPECT_FALSE(target->IsInvoking(&Target::Miss));
    // Calls scheduled after a cancel are cancelled by the next one too.
    target->Invoke(&Target::Miss, 0.1f);
    target->gameObject()->SetActive(false);
    target->gameObject()->SetActive(true);
    // Sixty frames go well past the due times of the cancelled calls, so a survivor would add a
    // second entry.
    app.Advance(60);
    EXPECT_EQ(gTrace.size(), 1u) << TraceText();
    EXPECT_NE(TraceText().find("Hit"), std::string::npos);
}

TEST_F(Invokes, FollowScaledTime) {
    // With the scale at zero the game clock stands still, so the 60 frames up to frame 61 count
    // for nothing. The full 0.1 s then takes six more frames, ending in frame 67.
    Time::timeScale = 0;
    target->Invoke(&Target::Hit, 0.1f);
    app.Advance(60);
    EXPECT_TRUE(gTrace.empty());
    EXPECT_TRUE(target->IsInvoking(&Target::Hit));
    Time::timeScale = 1;
    app.Advance(6);
    EXPECT_EQ(TraceText(), "F67 Hit");
}

TEST_F(Invokes, BadDelaysAndThrowingMethodsAreReported) {
    LogCapture log;
    // A NaN compares false with every time, so it could never become due in a sensible order; it
    // is refused with an error and nothing is left pending.
    target->Invoke(&Target::Miss, std::nanf(""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoke on \"Target\": the delay is not a number, so nothing was scheduled"));
    EXPECT_FALSE(target->IsInvoking(&Target::Miss));
    target->Invoke(&Target::Jams, -1.0f);  // a negative delay means the next frame
    // Scheduled behind the throwing call and due in the same frame, to show that an exception does
    // not keep later calls from firing.
    target->Invoke(&Target::Hit, 0);
    app.Advance(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoke on \"Target\" threw: jammed"));
    EXPECT_EQ(TraceText(), "F2 Hit");
}

struct CancelCase {
    const char* name;
    // The action under test, run while Hit and Miss are both pending for frame 7.
    std::function<void(Target*)> stop;
    const char* trace;  // after the component is enabled and active again (when it still exists)
};

class InvokeCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(InvokeCancel, CancelsPendingCalls) {
    Application app;
    auto* target = GameObject::Create("Target")->AddComponent<Target>();
    app.Advance(1);
    gTrace.clear();
    target->Invoke(&Target::Hit, 0.1f);
    target->Invoke(&Target::Miss, 0.1f);
    // The raw pointer dangles once a case destroys the component, so this reference decides
    // whether target may still be used.
    const Ref<Target> alive(target);
    GetParam().stop(target);
    // Destruction waits for the end of a frame, so one frame must pass before the reference can
    // tell whether the component is gone.
    app.Advance(1);
    if (alive) {
        // Only Hit is checked here, because the case that cancels a single method leaves Miss
        // pending.
        EXPECT_FALSE(target->IsInvoking(&Target::Hit));
        // If the component or its own object was switched off, switching it on again would reveal
        // a call that had merely been suspended.
        target->SetEnabled(true);
        target->gameObject()->SetActive(true);
    }
    app.Advance(10);
    EXPECT_EQ(TraceText(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Invokes, InvokeCancel,
    ::testing::Values(CancelCase{"DisablingTheComponent", [](Target* t) { t->SetEnabled(false); }, ""},
                      CancelCase{"DeactivatingTheObject", [](Target* t) { t->gameObject()->SetActive(false); }, ""},
                      CancelCase{"DeactivatingAParent",
                                 [](Target* t) {
                                     auto* parent = GameObject::Create("Parent");
                                     // The target's own active flag stays untouched; it becomes
                                     // inactive only through its new parent.
                                     t->transform()->SetParent(parent->transform());
                                     parent->SetActive(false);
                                 },
                                 ""},
                      CancelCase{"DestroyingTheComponent", [](Target* t) { Destroy(t); }, ""},
                      CancelCase{"CancelInvokeOfAllMethods", [](Target* t) { t->CancelInvoke(); }, ""},
                      CancelCase{"CancelInvokeOfOneMethod", [](Target* t) { t->CancelInvoke(&Target::Hit); },
                                 "F7 Miss"}),
    [](const auto& info) { return std::string(info.param.name); });
