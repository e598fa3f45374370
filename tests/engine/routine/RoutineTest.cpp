/*
 * Checks when routines start, resume and end. Probe and Worker supply small coroutines that write
 * to one global trace, each entry stamped with the frame number, and a test compares the whole
 * trace, so a missing, extra or misplaced resumption fails. The usual path is to run one frame,
 * clear the trace, start a routine, which runs at once to its first wait, and then advance a known
 * number of frames. FrameGuard objects inside the coroutines show when a frame is destroyed, which
 * a trace alone cannot tell from a routine that merely waits.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Shared by all tests in this file and not emptied by itself, so a test that reads it clears it
// after its first frame.
std::vector<std::string> gTrace;

// In frame 2, Trace("Update") appends "F2 Update".
void Trace(std::string_view what) { gTrace.push_back(fmt::format("F{} {}", Time::frameCount, what)); }

std::string TraceText() { return fmt::format("{}", fmt::join(gTrace, ", ")); }

// Sits in a routine's frame; its destructor shows when the frame is destroyed.
struct FrameGuard {
    // Must outlive the coroutine frame. Where the component itself is destroyed, the tests point
    // this at a local variable of their own.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Traces the frame callbacks, so a routine's resumption can be placed among them.
class Probe : public Component {
public:
    using RoutineFn = Routine (Probe::*)();
    RoutineFn startInUpdate = nullptr;

    void FixedUpdate() override { Trace("FixedUpdate"); }
    void Update() override {
        Trace("Update");
        // The exchange empties startInUpdate before the routine starts, so one assignment starts
        // one routine and later updates start none.
        if (RoutineFn fn = std::exchange(startInUpdate, nullptr)) StartRoutine((this->*fn)());
    }
    void LateUpdate() override { Trace("LateUpdate"); }

    // This routine and the next three differ only in what they await, so a difference between
    // their traces comes from the wait alone.
    Routine AwaitNextFrame() {
        Trace("begin");
        co_await NextFrame{};
        Trace("resumed");
    }
    Routine AwaitZeroSeconds() {
        Trace("begin");
        co_await WaitForSeconds{0};
        Trace("resumed");
    }
    Routine AwaitFixedUpdate() {
        Trace("begin");
        co_await WaitForFixedUpdate{};
        Trace("resumed");
    }
    Routine AwaitEndOfFrame() {
        Trace("begin");
        co_await WaitForEndOfFrame{};
        Trace("resumed");
    }
    Routine AwaitThreeFixedSteps() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForFixedUpdate{};
            Trace("resumed");
        }
    }
};

// Frame callbacks untraced: the tests below look at the routines alone.
class Worker : public Component {
public:
    // Filled in by the test once StartRoutine has returned. The routines read them only after
    // their first wait, when the value is in place.
    RoutineHandle self, other;
    bool frameDestroyed = false, childFrameDestroyed = false;
    bool* ended = &frameDestroyed;  // the routine may outlive its component's memory
    int ticks = 0;
    bool ready = false;
    int checks = 0;

    // Has no end of its own: ticks counts the frames it was resumed in, and only a stop from
    // outside can set frameDestroyed.
    Routine Tick() {
        FrameGuard guard{&frameDestroyed};
        while (true) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    // The name is taken by value because a coroutine keeps its parameters in its frame; a
    // reference to a temporary would dangle after the first wait. The parameter ended hides the
    // member of the same name.
    Routine TraceTicks(std::string name, bool* ended) {
        FrameGuard guard{ended};
        while (true) {
            co_await NextFrame{};
            Trace(name);
        }
    }
    Routine Wait(double seconds) {
        co_await WaitForSeconds{seconds};
        Trace("waited");
    }
    Routine WaitRealtime(double seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Trace("waited realtime");
    }
    // The co_return makes this a coroutine although it never waits, so it is already over when
    // StartRoutine returns.
    Routine Instant() {
        Trace("ran");
        co_return;
    }
    Routine BeginThenWait() {
        Trace("before the first wait");
        co_await NextFrame{};
        Trace("after the first wait");
    }

    Routine Child() {
        FrameGuard guard{&childFrameDestroyed};
        Trace("child begin");
        co_await NextFrame{};
        Trace("child middle");
        co_await NextFrame{};
        Trace("child end");
    }
    // Parent and Child have separate guards, so a test can tell whether both frames went or just
    // the inner one.
    Routine Parent() {
        FrameGuard guard{&frameDestroyed};
        Trace("parent begin");
        co_await Child();
        Trace("parent after child");
        co_await NextFrame{};
        Trace("parent end");
    }

    Routine Throws() {
        // Waiting first makes the exception come out of a resumption in a later frame instead of
        // out of StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("out of ammo");
    }
    Routine CatchesChild() {
        try {
            co_await Throws();
        } catch (const std::runtime_error& e) {
            Trace(std::string("caught ") + e.what());
        }
        // This wait shows that a routine which caught its child's exception is still scheduled as
        // usual. It stands after the handler because C++ does not allow co_await inside one.
        co_await NextFrame{};
        Trace("went on");
    }
    Routine LetsChildThrow() {
        co_await Throws();
        Trace("unreachable");
    }

    Routine AwaitOperation(AsyncOperationPtr operation) {
        co_await operation;
        Trace("loaded");
    }

    Routine AwaitUntilReady() {
        co_await WaitUntil{[this] {
            // Counts evaluations, not frames, so a condition tested twice in one frame would show
            // up in the total.
            ++checks;
            return ready;
        }};
        Trace("ready");
    }
    Routine AwaitWhileNotReady() {
        co_await WaitWhile{[this] {
            ++checks;
            return !ready;
        }};
        Trace("ready");
    }
    Routine AwaitBrokenCondition() {
        co_await WaitUntil{[this]() -> bool {
            // The first check, made while the routine starts, sees 0 and returns false; the
            // second, one frame later, sees 1 and throws.
            if (checks++ > 0) throw std::runtime_error("bad sensor");
            return false;
        }};
        Trace("unreachable");
    }

    // The four routines from here on share one pattern: wait once, stop themselves by different
    // means, trace, and wait again. "after stop" must appear, since running code is not cut off;
    // "resumed after stop" must not.
    Routine StopsWithStopRoutine() {
        FrameGuard guard{ended};
        co_await NextFrame{};
        StopRoutine(self);
        Trace("after stop");
        co_await NextFrame{};
        Trace("resumed after stop");
    }
    Routine StopsWithStopAll() {
        FrameGuard guard{ended};
        co_await NextFrame{};
        StopAllRoutines();
        Trace("after stop");
        co_await NextFrame{};
        Trace("resumed after stop");
    }
    Routine DeactivatesItsObject() {
        FrameGuard guard{ended};
        co_await NextFrame{};
        gameObject()->SetActive(false);
        Trace("after stop");
        co_await NextFrame{};
        Trace("resumed after stop");
    }
    Routine DestroysItsObject() {
        FrameGuard guard{ended};
        co_await NextFrame{};
        Destroy(gameObject());
        Trace("after stop");
        // The end of the frame comes before destroyed objects are freed, so this wait would fall
        // due while the object still exists. That it does not resume shows the routine was stopped
        // by Destroy, not by the later freeing.
        co_await WaitForEndOfFrame{};
        Trace("resumed after stop");
    }

    // Must be started before the routine it stops, so that it is resumed first and the victim is
    // still waiting in the same frame.
    Routine StopsTheOther() {
        co_await NextFrame{};
        StopRoutine(other);
        StartRoutine(Named("started during the walk"));
        Trace("stopper");
    }
    Routine Named(std::string name) {
        co_await NextFrame{};
        Trace(name);
    }
    Routine Victim() {
        FrameGuard guard{&frameDestroyed};
        co_await NextFrame{};
        Trace("victim");
    }
};

struct Routines : ::testing::Test {
    Application app;
    Worker* worker = nullptr;

    void SetUp() override {
        worker = GameObject::Create("Worker")->AddComponent<Worker>();
        // Uses up frame 1, so that a routine started by a test begins in F1 and a one-frame wait
        // ends in F2.
        app.Advance(1);
        gTrace.clear();
    }
};

}  // namespace

// ---------------------------------------------------------------- where each wait resumes

struct ResumePointCase {
    const char* name;
    Probe::RoutineFn routine;
    // True starts the routine from inside Update of frame 2, false between frames 1 and 2. The
    // same wait can end in another frame depending on this.
    bool startInUpdate;
    const char* trace;  // frames 2 and 3; a routine started between frames begins in frame 1
};

class ResumePoint : public ::testing::TestWithParam<ResumePointCase> {};

TEST_P(ResumePoint, ResumesAtItsPlaceInTheFrame) {
    const ResumePointCase& c = GetParam();
    Application app;
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    app.Advance(1);
    gTrace.clear();
    // Probe::Update picks this up in the next frame and starts the routine from there.
    if (c.startInUpdate) probe->startInUpdate = c.routine;
    else probe->StartRoutine((probe->*c.routine)());
    app.Advance(2);
    EXPECT_EQ(TraceText(), c.trace);
}

// A frame lasts 1/60 s and a fixed step 0.02 s: after two frames 0.033 s have passed and after
// three 0.05 s, so frames 2 and 3 get one FixedUpdate each. Started from Update, a next-frame wait
// skips the rest of frame 2, and a fixed wait has missed that frame's step, so both resume in F3;
// an end-of-frame wait still resumes in F2. Waiting zero seconds behaves like NextFrame.
INSTANTIATE_TEST_SUITE_P(
    Routines, ResumePoint,
    ::testing::Values(
        ResumePointCase{"NextFrame", &Probe::AwaitNextFrame, false,
                        "F1 begin, F2 FixedUpdate, F2 Update, F2 resumed, F2 LateUpdate, F3 FixedUpdate, F3 Update, "
                        "F3 LateUpdate"},
        ResumePointCase{"NextFrameFromUpdate", &Probe::AwaitNextFrame, true,
                        "F2 FixedUpdate, F2 Update, F2 begin, F2 LateUpdate, F3 FixedUpdate, F3 Update, F3 resumed, "
                        "F3 LateUpdate"},
        ResumePointCase{"ZeroSecondsFromUpdate", &Probe::AwaitZeroSeconds, true,
                        "F2 FixedUpdate, F2 Update, F2 begin, F2 LateUpdate, F3 FixedUpdate, F3 Update, F3 resumed, "
                        "F3 LateUpdate"},
        ResumePointCase{"FixedUpdate", &Probe::AwaitFixedUpdate, false,
                        "F1 begin, F2 FixedUpdate, F2 resumed, F2 Update, F2 LateUpdate, F3 FixedUpdate, F3 Update, "
                        "F3 LateUpdate"},
        ResumePointCase{"FixedUpdateFromUpdate", &Probe::AwaitFixedUpdate, true,
                        "F2 FixedUpdate, F2 Update, F2 begin, F2 LateUpdate, F3 FixedUpdate, F3 resumed, F3 Update, "
                        "F3 LateUpdate"},
        ResumePointCase{"EndOfFrame", &Probe::AwaitEndOfFrame, false,
                        "F1 begin, F2 FixedUpdate, F2 Update, F2 LateUpdate, F2 resumed, F3 FixedUpdate, F3 Update, "
                        "F3 LateUpdate"},
        ResumePointCase{"EndOfFrameFromUpdate", &Probe::AwaitEndOfFrame, true,
                        "F2 FixedUpdate, F2 Update, F2 begin, F2 LateUpdate, F2 resumed, F3 FixedUpdate, F3 Update, "
                        "F3 LateUpdate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutinePhases, FixedWaitsResumeOncePerFixedStep) {
    Application app;
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    app.Advance(1);  // 1/60 s: no fixed step yet
    gTrace.clear();
    probe->StartRoutine(probe->AwaitThreeFixedSteps());
    // The time left over from frame 1 counts: 0.0167 + 0.05 = 0.0667 s holds three steps, while
    // 0.05 s alone would hold two.
    app.Frame(0.05f);  // catches up three 0.02 s steps
    EXPECT_EQ(TraceText(),
              "F2 FixedUpdate, F2 resumed, F2 FixedUpdate, F2 resumed, F2 FixedUpdate, F2 resumed, F2 Update, "
              "F2 LateUpdate");
}

TEST(RoutinePhases, EndOfFrameRunsBeforeDestroyedObjectsAreFreed) {
    struct Doomed : Component {
        void OnDestroy() override { Trace("OnDestroy"); }
    };
    Application app;
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Doomed>();
    app.Advance(1);
    gTrace.clear();
    probe->StartRoutine(probe->AwaitEndOfFrame());
    // Called before frame 2 begins, yet OnDestroy is traced last in that frame, after the routine
    // has resumed.
    Destroy(doomed->gameObject());
    app.Advance(1);
    EXPECT_EQ(TraceText(), "F1 begin, F2 FixedUpdate, F2 Update, F2 LateUpdate, F2 resumed, F2 OnDestroy");
}

// ---------------------------------------------------------------- starting

TEST_F(Routines, StartRunsTheRoutineUpToItsFirstWait) {
    const RoutineHandle handle = worker->StartRoutine(worker->BeginThenWait());
    EXPECT_EQ(TraceText(), "F1 before the first wait");
    EXPECT_TRUE(handle.IsRunning());
    app.Advance(1);
    EXPECT_EQ(TraceText(), "F1 before the first wait, F2 after the first wait");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::Current().RunningCount(), 0u);

    const RoutineHandle instant = worker->StartRoutine(worker->Instant());
    // An ended routine leaves a handle that is not empty but no longer running. An empty handle,
    // as in the next test, means nothing was started.
    EXPECT_FALSE(instant.IsEmpty());
    EXPECT_FALSE(instant.IsRunning());
}

TEST_F(Routines, StartOnAnInactiveObjectIsAnErrorAndRunsNothing) {
    worker->gameObject()->SetActive(false);
    LogCapture log;
    const RoutineHandle handle = worker->StartRoutine(worker->BeginThenWait());
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StartRoutine on \"Worker\": the object is inactive"));
    EXPECT_TRUE(gTrace.empty());
    // Activating the object again must not start the refused routine late, so the trace stays
    // empty for two more frames.
    worker->gameObject()->SetActive(true);
    app.Advance(2);
    EXPECT_TRUE(gTrace.empty());
    EXPECT_EQ(RoutineScheduler::Current().RunningCount(), 0u);
}

// ---------------------------------------------------------------- timed waits

struct TimedCase {
    int startFrame;  // frames run before the waits start
    double seconds;
    float timeScale;
    // The start frame plus the wait in frames, stretched by the time scale. From frame 1, 0.1 s is
    // 6 frames and ends in F7; at scale 0.5 it takes 12 and ends in F13, at scale 2 it takes 3 and
    // ends in F4.
    int scaledFrame;    // frame in which WaitForSeconds resumes
    // Unaffected by the scale: 0.1 s from frame 1 ends in F7 in all three cases. Waits of zero or
    // less still take one frame.
    int realtimeFrame;  // frame in which WaitForSecondsRealtime resumes
};

class TimedWaits : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedWaits, ResumeInTheFirstFrameTheirClockReaches) {
    const TimedCase& c = GetParam();
    Application app;
    auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
    app.Advance(c.startFrame);
    gTrace.clear();
    Time::timeScale = c.timeScale;
    worker->StartRoutine(worker->Wait(c.seconds));
    worker->StartRoutine(worker->WaitRealtime(c.seconds));
    app.Advance(60);
    std::vector<std::string> expected{fmt::format("F{} waited", c.scaledFrame),
                                      fmt::format("F{} waited realtime", c.realtimeFrame)};
    // The list is in order of resumption. When both waits end in the same frame the scaled one
    // comes first, because it was started first.
    if (c.realtimeFrame < c.scaledFrame) std::swap(expected[0], expected[1]);
    EXPECT_EQ(gTrace, expected);
}

// Frames are 1/60 s. Starting after frame 3, the float clock lands a hair short of 0.2 s
// twelve frames later; the wait still takes exactly twelve frames.
INSTANTIATE_TEST_SUITE_P(Routines, TimedWaits,
                         ::testing::Values(TimedCase{1, 0.1, 1.0f, 7, 7}, TimedCase{1, 0.5, 1.0f, 31, 31},
                                           TimedCase{3, 0.2, 1.0f, 15, 15}, TimedCase{1, 0.0, 1.0f, 2, 2},
                                           TimedCase{1, -1.0, 1.0f, 2, 2}, TimedCase{1, 0.1, 0.5f, 13, 7},
                                           TimedCase{1, 0.1, 2.0f, 4, 7}),
                         [](const auto& info) {
                             // "After1Frames_100ms_AtScale50": the wait, as a stable readable name.
                             const TimedCase& c = info.param;
                             // Rounded, because a product such as 0.1 * 1000 need not be exact in
                             // floating point. Test names cannot contain a minus sign, so -1.0 s
                             // becomes "Minus1000ms".
                             const long ms = std::lround(c.seconds * 1000.0);
                             return fmt::format("After{}Frames_{}{}ms_AtScale{}", c.startFrame, ms < 0 ? "Minus" : "", std::labs(ms),
                                                std::lround(c.timeScale * 100.0f));
                         });

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    Time::timeScale = 0;
    worker->StartRoutine(worker->Wait(0.1));
    worker->StartRoutine(worker->WaitRealtime(0.1));
    // Runs frames 2 to 61 with the scaled clock standing still; not one of them counts towards the
    // 0.1 s.
    app.Advance(60);
    EXPECT_EQ(TraceText(), "F7 waited realtime");
    Time::timeScale = 1;
    app.Advance(6);
    // The full six frames are still to come after frame 61, hence F67.
    EXPECT_EQ(TraceText(), "F7 waited realtime, F67 waited");
}

// ---------------------------------------------------------------- conditions and operations

struct ConditionCase {
    const char* name;
    Routine (Worker::*routine)();
};

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, AreCheckedOncePerFrameAndSkippedWhenAlreadyMet) {
    Application app;
    auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
    app.Advance(1);
    gTrace.clear();
    worker->StartRoutine((worker->*GetParam().routine)());
    // The condition is tested once at the co_await itself, before any frame has passed.
    EXPECT_EQ(worker->checks, 1);
    app.Advance(3);
    // One check at the start and one in each of frames 2, 3 and 4.
    EXPECT_EQ(worker->checks, 4);
    EXPECT_TRUE(gTrace.empty());
    worker->ready = true;
    app.Advance(2);
    EXPECT_EQ(TraceText(), "F5 ready");

    worker->checks = 0;
    worker->StartRoutine((worker->*GetParam().routine)());
    // With the condition already met, that first check is the only one and the routine goes
    // straight on, within StartRoutine and still in frame 6.
    EXPECT_EQ(worker->checks, 1);
    EXPECT_EQ(TraceText(), "F5 ready, F6 ready");
}

INSTANTIATE_TEST_SUITE_P(Routines, Conditions,
                         ::testing::Values(ConditionCase{"WaitUntil", &Worker::AwaitUntilReady},
                                           ConditionCase{"WaitWhile", &Worker::AwaitWhileNotReady}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ConditionThatThrowsStopsTheRoutineWithAnError) {
    LogCapture log;
    const RoutineHandle handle = worker->StartRoutine(worker->AwaitBrokenCondition());
    // The first check returned false, so the routine is waiting as usual; the throw comes in the
    // next frame.
    EXPECT_TRUE(handle.IsRunning());
    app.Advance(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine on \"Worker\": its wait condition threw bad sensor; the routine is stopped"));
    app.Advance(1);
    // Two checks in all: the frame after the throw did not test the condition again.
    EXPECT_EQ(worker->checks, 2);
    EXPECT_TRUE(gTrace.empty());
}

TEST_F(Routines, AsyncOperationResumesTheFrameAfterItIsDone) {
    auto pending = std::make_shared<AsyncOperation>();
    worker->StartRoutine(worker->AwaitOperation(pending));
    app.Advance(3);
    EXPECT_TRUE(gTrace.empty());
    pending->Complete();  // as a scene load does at the end of frame 4
    app.Advance(2);
    // Started in frame 1 and completed after frame 4, so frame 5 is the first that can see it
    // done.
    EXPECT_EQ(TraceText(), "F5 loaded");

    auto done = std::make_shared<AsyncOperation>();
    done->Complete();
    worker->StartRoutine(worker->AwaitOperation(done));
    // Awaiting a finished operation still waits one frame, from F6 to F7, unlike a condition that
    // is already met.
    EXPECT_EQ(TraceText(), "F5 loaded");
    app.Advance(1);
    EXPECT_EQ(TraceText(), "F5 loaded, F7 loaded");
}

TEST_F(Routines, EmptyAsyncOperationIsAnErrorAndGoesOnNextFrame) {
    LogCapture log;
    // The error is logged as the wait begins, before a frame has run. The routine is not ended but
    // treated as if it had awaited the next frame.
    worker->StartRoutine(worker->AwaitOperation(nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine on \"Worker\" awaited an empty async operation"));
    app.Advance(1);
    EXPECT_EQ(TraceText(), "F2 loaded");
}

// ---------------------------------------------------------------- nesting and exceptions

TEST_F(Routines, AwaitedRoutineRunsToItsEndInsideTheAwaitingOne) {
    worker->StartRoutine(worker->Parent());
    app.Advance(4);
    // The child starts inside the parent's co_await, with no frame in between. At the other end,
    // the parent goes on in F3, the frame in which the child finished.
    EXPECT_EQ(TraceText(),
              "F1 parent begin, F1 child begin, F2 child middle, F3 child end, F3 parent after child, F4 parent end");
    EXPECT_TRUE(worker->frameDestroyed);
    EXPECT_TRUE(worker->childFrameDestroyed);
}

TEST_F(Routines, DeactivationDuringAnAwaitedRoutineEndsBoth) {
    worker->StartRoutine(worker->Parent());
    app.Advance(1);
    worker->gameObject()->SetActive(false);
    // Checked before another frame runs: SetActive destroys both coroutine frames itself, the
    // outer one and the one it awaits.
    EXPECT_TRUE(worker->frameDestroyed);
    EXPECT_TRUE(worker->childFrameDestroyed);
    worker->gameObject()->SetActive(true);
    app.Advance(4);
    EXPECT_EQ(TraceText(), "F1 parent begin, F1 child begin, F2 child middle");
}

TEST_F(Routines, ExceptionOfAnAwaitedRoutineReachesTheAwaitingOne) {
    LogCapture log;
    worker->StartRoutine(worker->CatchesChild());
    app.Advance(3);
    EXPECT_EQ(TraceText(), "F2 caught out of ammo, F3 went on");
    // An exception that an awaiting routine catches is not reported as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Routines, UncaughtExceptionEndsTheRoutineWithAnErrorNamingItsObject) {
    LogCapture log;
    const RoutineHandle failing = worker->StartRoutine(worker->LetsChildThrow());
    const RoutineHandle ticking = worker->StartRoutine(worker->Tick());
    app.Advance(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(ticking.IsRunning());
    // Frames 2, 3 and 4: a routine that fails does not hold up another one on the same component.
    EXPECT_EQ(worker->ticks, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine on \"Worker\" ended by an exception: out of ammo"));
    // The exception passes through two coroutines, Throws and LetsChildThrow, but is reported
    // once, for the routine that was started.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(gTrace.empty());
}

// ---------------------------------------------------------------- ownership and stopping

TEST_F(Routines, DeactivationStopsForGoodEvenAfterReactivation) {
    const RoutineHandle handle = worker->StartRoutine(worker->Tick());
    app.Advance(2);
    EXPECT_EQ(worker->ticks, 2);
    worker->gameObject()->SetActive(false);
    EXPECT_TRUE(worker->frameDestroyed);
    EXPECT_FALSE(handle.IsRunning());
    worker->gameObject()->SetActive(true);
    app.Advance(3);
    // Frames 2 and 3 count; the three after reactivation do not, because deactivating ends a
    // routine and does not pause it.
    EXPECT_EQ(worker->ticks, 2);
}

TEST_F(Routines, DeactivatingAParentStopsRoutinesOnItsChildren) {
    auto* child = GameObject::Create("Child", worker->transform())->AddComponent<Worker>();
    child->StartRoutine(child->Tick());
    worker->gameObject()->SetActive(false);
    // The child's object was not switched off itself; becoming inactive through its parent is
    // enough.
    EXPECT_TRUE(child->frameDestroyed);
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    worker->StartRoutine(worker->Tick());
    // Disabling the component alone leaves the routine running, so ticks reaches 3 in frames 2 to
    // 4.
    worker->SetEnabled(false);
    app.Advance(3);
    EXPECT_EQ(worker->ticks, 3);
    // Deactivating the object still ends them, although the disabled component gets no
    // second disable notice.
    worker->gameObject()->SetActive(false);
    app.Advance(1);
    worker->gameObject()->SetActive(true);
    app.Advance(2);
    EXPECT_EQ(worker->ticks, 3);
    EXPECT_TRUE(worker->frameDestroyed);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    // Locals rather than members of Worker, since the components are freed before the flags are
    // read.
    bool workerEnded = false, siblingEnded = false;
    auto* sibling = worker->gameObject()->AddComponent<Worker>();
    sibling->StartRoutine(sibling->TraceTicks("sibling", &siblingEnded));
    worker->StartRoutine(worker->TraceTicks("worker", &workerEnded));
    Destroy(worker);  // only this component: the sibling's routine goes on
    app.Advance(2);
    EXPECT_TRUE(workerEnded);
    // No "worker" entry appears: its routine was not resumed in frame 2, the frame after Destroy
    // was called on its component.
    EXPECT_EQ(TraceText(), "F2 sibling, F3 sibling");
    Destroy(sibling->gameObject());
    EXPECT_FALSE(siblingEnded);  // destruction waits for the end of the frame
    app.Advance(1);
    EXPECT_TRUE(siblingEnded);
    // No "F4 sibling" either. The coroutine frame still existed when frame 4 began, but the
    // routine was not resumed in it.
    EXPECT_EQ(TraceText(), "F2 sibling, F3 sibling");
    EXPECT_EQ(RoutineScheduler::Current().RunningCount(), 0u);
}

TEST_F(Routines, AnOwnerWhoseOtherRoutinesEndedOrWereStoppedStillEndsTheLastOnDestroy) {
    // Routines that end on their own, fail to start or are stopped must not let the owner's
    // destruction take it for one with nothing running.
    bool ended = false;
    worker->StartRoutine(worker->Instant());
    // Shorter than one frame of 0.0167 s, so it ends by itself in frame 2, while Tick has to be
    // stopped.
    worker->StartRoutine(worker->Wait(0.01));
    const RoutineHandle stopped = worker->StartRoutine(worker->Tick());
    app.Advance(2);
    worker->StopRoutine(stopped);
    // Started once the three others are over, this is the only routine left for the destruction to
    // end.
    worker->StartRoutine(worker->TraceTicks("last", &ended));
    app.Advance(1);
    Destroy(worker);
    app.Advance(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(RoutineScheduler::Current().RunningCount(), 0u);
}

struct SelfStopCase {
    const char* name;
    Routine (Worker::*routine)();
};

class StopFromInside : public ::testing::TestWithParam<SelfStopCase> {};

// The stopping routine runs on to its next wait and never resumes from it.
TEST_P(StopFromInside, EndsTheRoutineAtItsNextWait) {
    Application app;
    auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
    bool ended = false;
    // The Destruction case frees the component, so the flag must live in the test and not in
    // Worker.
    worker->ended = &ended;
    app.Advance(1);
    gTrace.clear();
    const RoutineHandle handle = worker->StartRoutine((worker->*GetParam().routine)());
    // Set after the routine has run to its first wait and before frame 2 resumes it, which is when
    // StopsWithStopRoutine reads it.
    worker->self = handle;
    // A Ref can be tested after its object is gone, which a plain pointer cannot; the Destruction
    // case needs that below.
    const Ref<GameObject> object(worker->gameObject());
    app.Advance(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(ended);
    // Undoes the Deactivation case, so that a routine which was only paused would resume in the
    // next three frames and show in the trace.
    if (object) object->SetActive(true);
    app.Advance(3);
    EXPECT_EQ(TraceText(), "F2 after stop");
    EXPECT_EQ(RoutineScheduler::Current().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routines, StopFromInside,
                         ::testing::Values(SelfStopCase{"StopRoutine", &Worker::StopsWithStopRoutine},
                                           SelfStopCase{"StopAllRoutines", &Worker::StopsWithStopAll},
                                           SelfStopCase{"Deactivation", &Worker::DeactivatesItsObject},
                                           SelfStopCase{"Destruction", &Worker::DestroysItsObject}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, StoppingDuringTheWalkSkipsTheStoppedAndDefersTheStarted) {
    // The order of these two starts is the order of resumption: started the other way round, the
    // victim would trace before it could be stopped.
    worker->StartRoutine(worker->StopsTheOther());
    worker->other = worker->StartRoutine(worker->Victim());
    app.Advance(1);
    EXPECT_TRUE(worker->frameDestroyed);
    EXPECT_EQ(TraceText(), "F2 stopper");
    app.Advance(1);
    // The routine started in the middle of frame 2 awaits the next frame and gets F3; it is not
    // resumed in the walk that started it.
    EXPECT_EQ(TraceText(), "F2 stopper, F3 started during the walk");
}

TEST_F(Routines, StopRoutineThroughAnotherComponentIsAnError) {
    auto* stranger = GameObject::Create("Stranger")->AddComponent<Worker>();
    const RoutineHandle handle = worker->StartRoutine(worker->Tick());
    LogCapture log;
    stranger->StopRoutine(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "StopRoutine on \"Stranger\": the routine was started on \"Worker\"; stop it through that "
                             "component"));
    // The refused stop changes nothing: the routine goes on until its own component stops it.
    EXPECT_TRUE(handle.IsRunning());
    worker->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(worker->frameDestroyed);
    worker->StopRoutine(handle);  // stopping an ended routine again is harmless
    worker->StopRoutine(RoutineHandle{});
    // Still the one error from the stranger: neither an ended nor an empty handle is reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

namespace {
// Counts resumptions only, so steps stays 0 unless the loop gets past its first wait.
class DisabledRunner : public engine::Component {
public:
    int steps = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            ++steps;
        }
    }
};
}  // namespace

TEST(RoutineOwnership, RoutineOfADisabledComponentStopsWhenItsObjectIsDeactivated) {
    engine::Application app;
    auto* runner = engine::GameObject::Create("runner")->AddComponent<DisabledRunner>();
    // Started before the first frame, and no frame runs until after the reactivation. Starting,
    // disabling and deactivating follow directly on each other, unlike in the fixture test that
    // lets three frames pass while the component is disabled.
    runner->StartRoutine(runner->Loop());
    runner->SetEnabled(false);
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    app.Advance(3);
    EXPECT_EQ(runner->steps, 0);
}
