/*
 * Pins down when and in what order a scheduler runs its frame timers, time timers and updaters.
 * The fixture ticks its scheduler from a component inside the engine's frame loop, so time timers
 * follow the engine clock, while the frame-count test ticks a scheduler of its own by hand.
 * Callbacks bound to a Probe can be rebuilt later to name the same entry for removal; lambdas
 * wrapped in OnScheduler record or change things in the middle of a tick. Several cases add or
 * remove entries from within a callback, where the result depends on how the lists are walked.
 */
#include "game/core/Scheduler.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Extend::Event::Bind;

namespace {

// Ticks a scheduler from the frame loop, once per frame, as the game's boot object does.
class Ticker : public engine::Component {
public:
    // Must be set before the first frame, since Update dereferences it unchecked.
    Scheduler* scheduler = nullptr;
    void Update() override { scheduler->Update(); }
};

// A target whose methods make callbacks that compare equal when rebuilt.
struct Probe {
    // May stay null, in which case the probe only counts its calls.
    std::vector<std::string>* log = nullptr;
    std::string name;
    int calls = 0;
    void Fire() {
        ++calls;
        if (log) log->push_back(name);
    }
};

// The scheduler is destroyed before app, while the Ticker still holds a raw pointer to it, so no
// frame may run once teardown of the members begins.
struct SchedulerTest : ::testing::Test {
    engine::Application app;
    Scheduler scheduler;
    std::vector<std::string> order;

    SchedulerTest() { engine::GameObject::Create("Main")->AddComponent<Ticker>()->scheduler = &scheduler; }

    // One frame: its tick sees the clock of that frame.
    void Frame(float seconds = 1.0f / 60.0f) { app.Frame(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace

TEST_F(SchedulerTest, FrameTimersFireOnTheNthNextTickAndLoopsRepeatEveryInterval) {
    struct Case {
        std::uint32_t frame;
        bool loop;
        std::vector<int> firingTicks;  // within the first 10 ticks
    };
    const Case cases[] = {
        {0, false, {1}},
        {1, false, {1}},
        {3, false, {3}},
        {3, true, {3, 6, 9}},
        {0, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        // A new scheduler for each case keeps the loops of earlier cases from firing here.
        Scheduler local;
        std::vector<int> ticks;
        // Declared outside the loop because the callback captures it by reference and records the
        // tick in progress. Delays 0 and 1 both land on tick 1, as the first tick after adding is
        // the earliest one possible.
        int tick = 0;
        local.AddFrame(c.frame, c.loop, OnScheduler([&] { ticks.push_back(tick); }));
        for (tick = 1; tick <= 10; ++tick) local.Update();
        EXPECT_EQ(ticks, c.firingTicks) << "frame " << c.frame << (c.loop ? " loop" : "");
    }
}

TEST_F(SchedulerTest, OneTickRunsFrameTimersThenTimeTimersThenUpdatersNewestTimerFirst) {
    Probe frameA{&order, "frameA"}, frameB{&order, "frameB"}, timeA{&order, "timeA"}, timeB{&order, "timeB"},
        updA{&order, "updA"}, updB{&order, "updB"};
    // Registered in the reverse of the expected order of kinds, so the result shows that the kind
    // decides first. Within a kind, timers run from newest to oldest and updaters in the order
    // they were added.
    scheduler.AddUpdator(Bind<&Probe::Fire>(&updA));
    scheduler.AddUpdator(Bind<&Probe::Fire>(&updB));
    scheduler.AddTimer(0.0f, false, Bind<&Probe::Fire>(&timeA));
    scheduler.AddTimer(0.0f, false, Bind<&Probe::Fire>(&timeB));
    scheduler.AddFrame(1, false, Bind<&Probe::Fire>(&frameA));
    scheduler.AddFrame(1, false, Bind<&Probe::Fire>(&frameB));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"frameB", "frameA", "timeB", "timeA", "updA", "updB"}));
}

TEST_F(SchedulerTest, EntriesAddedDuringATickWaitForTheNextTickExceptUpdaters) {
    Probe lateFrame{&order, "lateFrame"}, lateUpdater{&order, "lateUpdater"};
    bool added = false;
    scheduler.AddUpdator(OnScheduler([&] {
        order.push_back("updater");
        // Only the first run registers anything; otherwise the second tick would add both probes
        // again.
        if (added) return;
        added = true;
        // Frame timers have already been walked when updaters run, so even a delay of 0 waits for
        // the next tick. The updater added below joins the list still being walked and runs in the
        // same tick.
        scheduler.AddFrame(0, false, Bind<&Probe::Fire>(&lateFrame));
        scheduler.AddUpdator(Bind<&Probe::Fire>(&lateUpdater));
    }));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"updater", "lateUpdater"}));
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"lateFrame", "updater", "lateUpdater"}));
}

TEST_F(SchedulerTest, ACallbackRemovingItsOwnEntryRemovesOnlyThatEntry) {
    struct SelfRemover {
        Scheduler* scheduler;
        int calls = 0;
        void Fire() {
            ++calls;
            scheduler->RemoveFrame(Bind<&SelfRemover::Fire>(this));
        }
    } remover{&scheduler};
    // Two registrations of one callback: the one due first removes the first match, itself;
    // the later one must survive that and fire on its own tick.
    scheduler.AddFrame(1, false, Bind<&SelfRemover::Fire>(&remover));
    scheduler.AddFrame(5, false, Bind<&SelfRemover::Fire>(&remover));
    // Ticks 1 to 4 cover only the first entry, due on tick 1. The six frames after them cover
    // ticks 5 to 10 and so the second entry, due on tick 5.
    Frames(4);
    EXPECT_EQ(remover.calls, 1);
    Frames(6);
    EXPECT_EQ(remover.calls, 2);

    // A callback that removes an entry not yet walked keeps it from running.
    Probe other;
    scheduler.AddFrame(1, false, Bind<&Probe::Fire>(&other));
    scheduler.AddFrame(3, false, Bind<&Probe::Fire>(&other));
    // Added last, so it runs first on the shared tick and takes out the one-frame entry before the
    // walk gets there. The three-frame entry stays and gives the single call counted below.
    scheduler.AddFrame(1, false, OnScheduler([&] { scheduler.RemoveFrame(Bind<&Probe::Fire>(&other)); }));
    Frame();
    EXPECT_EQ(other.calls, 0);
    Frames(4);
    EXPECT_EQ(other.calls, 1);
}

TEST_F(SchedulerTest, ACallbackThatRemovesAndReAddsItselfStaysRegistered) {
    // The button cool-down: each firing restarts the same timer.
    int fired = 0;
    // Declared before it is assigned so that the lambda can capture it by reference and hand its
    // own callback to the scheduler.
    OnScheduler restart;
    restart = OnScheduler([&] {
        ++fired;
        scheduler.RemoveTimer(restart);
        scheduler.AddTimer(0.5f, false, restart);
    });
    scheduler.AddTimer(0.5f, false, restart);
    // Firings fall near 0.5, 1.0, 1.5 and 2.0 s. The extra 0.05 s is three frames of slack, as
    // each restart counts from the tick that fired.
    app.AdvanceSeconds(2.05f);
    EXPECT_EQ(fired, 4);
}

TEST_F(SchedulerTest, TimeTimersAreDeduplicatedByIntervalAndLoopAndRemovedEarliestFirst) {
    Probe probe;
    const OnScheduler fire = Bind<&Probe::Fire>(&probe);
    scheduler.AddTimer(0.5f, false, fire);
    // A rebuilt callback equals the first one, and interval and loop match too, so this adds
    // nothing. The 0.6 s timer below differs in its interval and is kept.
    scheduler.AddTimer(0.5f, false, Bind<&Probe::Fire>(&probe));
    EXPECT_TRUE(scheduler.IsAddTimer(0.5f, false, fire));
    EXPECT_FALSE(scheduler.IsAddTimer(0.5f, true, fire));
    scheduler.AddTimer(0.6f, false, fire);
    // Removing an empty callback must leave the registered timers alone.
    scheduler.RemoveTimer(OnScheduler());
    app.AdvanceSeconds(1.0f);
    EXPECT_EQ(probe.calls, 2) << "one 0.5 s timer and one 0.6 s timer";

    probe.calls = 0;
    scheduler.AddTimer(0.5f, false, fire);
    scheduler.AddTimer(0.6f, false, fire);
    // Removal goes by callback alone and takes one entry. At 0.55 s the 0.5 s timer would have
    // fired; the 0.6 s one follows by 0.65 s.
    scheduler.RemoveTimer(fire);
    app.AdvanceSeconds(0.55f);
    EXPECT_EQ(probe.calls, 0) << "the 0.5 s timer was registered first and so removed";
    app.AdvanceSeconds(0.1f);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(SchedulerTest, ALoopingTimerCatchesUpOneFiringPerTickAfterAStall) {
    const float savedMaxDelta = engine::Time::maximumDeltaTime;
    // The engine caps the length of a frame, so the cap is raised to let a 3.5 s stall through. It
    // is static and is put back after the frames that need it.
    engine::Time::maximumDeltaTime = 10.0f;
    std::vector<int> firedPerTick;
    int current = 0;
    scheduler.AddTimer(1.0f, true, OnScheduler([&] { ++current; }));
    auto frame = [&](float seconds) {
        current = 0;
        Frame(seconds);
        firedPerTick.push_back(current);
    };
    frame(3.5f);  // due at 1 s: now 3.5 s
    for (int i = 0; i < 4; ++i) frame(1.0f / 60.0f);
    engine::Time::maximumDeltaTime = savedMaxDelta;
    // Due times 1, 2, 3 are caught up on three ticks; 4 s is not reached yet.
    EXPECT_EQ(firedPerTick, (std::vector<int>{1, 1, 1, 0, 0}));
    current = 0;
    // The clock stands at about 3.57 s after the four short frames, so this reaches about 4.07 s
    // and the next second about 5.07 s, each passing one due time.
    app.AdvanceSeconds(0.5f);  // past 4 s
    EXPECT_EQ(current, 1);
    current = 0;
    app.AdvanceSeconds(1.0f);
    EXPECT_EQ(current, 1) << "once per second again";
}

TEST_F(SchedulerTest, TimeTimersWaitWhileTheTimeScaleIsZeroButFrameTimersAndUpdatersRun) {
    Probe timer, frameLoop, updater;
    scheduler.AddTimer(0.2f, false, Bind<&Probe::Fire>(&timer));
    scheduler.AddFrame(1, true, Bind<&Probe::Fire>(&frameLoop));
    scheduler.AddUpdator(Bind<&Probe::Fire>(&updater));
    engine::Time::timeScale = 0;
    // Frames still run while the clock stands still: one second is 60 frames, hence 60 calls for
    // the frame loop and the updater.
    app.AdvanceSeconds(1.0f);
    EXPECT_EQ(timer.calls, 0);
    EXPECT_EQ(frameLoop.calls, 60);
    EXPECT_EQ(updater.calls, 60);
    // Lets the timer go on, with its whole 0.2 s still to wait, and restores the static scale for
    // later tests.
    engine::Time::timeScale = 1;
    app.AdvanceSeconds(0.25f);
    EXPECT_EQ(timer.calls, 1);
}

TEST_F(SchedulerTest, RemovingAnEarlierUpdaterDuringTheWalkSkipsTheNextOneForThatTick) {
    Probe a{&order, "a"}, c{&order, "c"};
    const OnScheduler fireA = Bind<&Probe::Fire>(&a);
    scheduler.AddUpdator(fireA);
    scheduler.AddUpdator(OnScheduler([&] {
        order.push_back("b");
        // Removing the entry at index 0 shifts this one to 0 and "c" to 1, while the walk moves on
        // to index 2 and so passes "c" by. On the next tick nothing is left to remove and both
        // run.
        scheduler.RemoveUpdator(fireA);
    }));
    scheduler.AddUpdator(Bind<&Probe::Fire>(&c));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c"}));
}

TEST_F(SchedulerTest, ANullCallbackIsRefusedWithAnError) {
    engine::LogCapture capture;
    scheduler.AddFrame(1, false, OnScheduler());
    scheduler.AddTimer(1.0f, false, nullptr);
    scheduler.AddUpdator(OnScheduler());
    // One error for each kind of entry, whether the callback is default-made or converted from
    // nullptr.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Scheduler.AddFrame: the callback is null"));
    Frames(2);  // nothing registered, nothing to call
}
