/*
 * Checks an event that calls its listeners in the order they were added, above all when listeners
 * change the event while it is being invoked. Handlers write their names to a shared list, which
 * is compared as one string. A subscription is tied to an owner, and the tests use that owner to
 * remove listeners singly or together. The last tests cover owners seen through a base class, null
 * owners and owners destroyed by the engine.
 */
#include "engine/event/Event.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// These tests have no fixture to reset the list, so each test that reads it clears it first.
std::vector<std::string> gCalls;

std::string Calls() { return fmt::format("{}", fmt::join(gCalls, ", ")); }

// A listener whose handlers log their own name. Some of them also edit the event that is calling
// them, so event, and for some handlers other, must be set before the event is invoked.
struct Soldier {
    std::string name;
    Event<>* event = nullptr;  // the event it reacts to, for handlers that change it
    Soldier* other = nullptr;

    void OnStart() { gCalls.push_back(name + ".OnStart"); }
    void OnEnd() { gCalls.push_back(name + ".OnEnd"); }
    void OnTarget(int id, const std::string& kind) { gCalls.push_back(fmt::format("{}.OnTarget({}, {})", name, id, kind)); }

    void RemovesOther() {
        gCalls.push_back(name + ".RemovesOther");
        event->Remove(other, &Soldier::OnStart);
    }
    // Removes both an earlier listener and the subscription now running, so the event must cope
    // with losing the entry it is calling.
    void RemovesOtherAndItself() {
        gCalls.push_back(name + ".RemovesOtherAndItself");
        event->Remove(other, &Soldier::OnStart);
        event->Remove(this, &Soldier::RemovesOtherAndItself);
    }
    void AddsOther() {
        gCalls.push_back(name + ".AddsOther");
        event->Add(other, &Soldier::OnStart);
    }
    void Clears() {
        gCalls.push_back(name + ".Clears");
        event->Clear();
    }
};

}  // namespace

TEST(Event, CallsListenersInTheOrderAddedWithTheArguments) {
    gCalls.clear();
    Event<int, const std::string&> setTarget;
    Soldier a{"a"}, b{"b"};
    setTarget.Add(&a, &Soldier::OnTarget);
    // A lambda has an owner too, here b, even though it does not use it. RemoveAll finds lambdas
    // by that owner.
    setTarget.Add(&b, [](int id, const std::string& kind) { gCalls.push_back(fmt::format("lambda({}, {})", id, kind)); });
    setTarget.Add(&b, &Soldier::OnTarget);
    EXPECT_EQ(setTarget.Count(), 3u);
    setTarget.Invoke(7, "zombie");
    EXPECT_EQ(Calls(), "a.OnTarget(7, zombie), lambda(7, zombie), b.OnTarget(7, zombie)");
}

TEST(Event, RemoveTakesOffOnlyTheGivenSubscription) {
    gCalls.clear();
    Event<> start;
    Soldier a{"a"}, b{"b"};
    start.Add(&a, &Soldier::OnStart);
    start.Add(&a, &Soldier::OnEnd);
    start.Add(&b, &Soldier::OnStart);
    start.Add(&a, [] { gCalls.push_back("a.lambda"); });

    // Owner and method must both match: a's OnEnd and b's OnStart stay.
    start.Remove(&a, &Soldier::OnStart);
    start.Remove(&a, &Soldier::OnStart);  // no longer subscribed: nothing happens
    start.Invoke();
    EXPECT_EQ(Calls(), "a.OnEnd, b.OnStart, a.lambda");

    gCalls.clear();
    // Takes off a's remaining method and its lambda together, leaving only b's subscription of the
    // three.
    start.RemoveAll(&a);
    EXPECT_EQ(start.Count(), 1u);
    start.Invoke();
    EXPECT_EQ(Calls(), "b.OnStart");

    // Subscribing twice calls twice; unsubscribing first, as units do when they rejoin, keeps one.
    gCalls.clear();
    // b is still subscribed from above, so this makes two. The two removals leave none, and the
    // last Add gives exactly one call.
    start.Add(&b, &Soldier::OnStart);
    start.Remove(&b, &Soldier::OnStart);
    start.Remove(&b, &Soldier::OnStart);
    start.Add(&b, &Soldier::OnStart);
    start.Invoke();
    EXPECT_EQ(Calls(), "b.OnStart");
}

TEST(Event, ListenersRemovedDuringAnInvokeAreNotCalledAfterwards) {
    gCalls.clear();
    Event<> start;
    Soldier a{"a", &start}, b{"b", &start}, c{"c", &start}, d{"d", &start};
    b.other = &a;  // already called when b removes it
    c.other = &d;  // not yet called when c removes it
    start.Add(&a, &Soldier::OnStart);
    start.Add(&b, &Soldier::RemovesOtherAndItself);
    start.Add(&c, &Soldier::RemovesOther);
    start.Add(&d, &Soldier::OnStart);
    // Placed behind the removed d to show that the pass carries on beyond a removed entry.
    start.Add(&c, &Soldier::OnEnd);
    start.Invoke();
    EXPECT_EQ(Calls(), "a.OnStart, b.RemovesOtherAndItself, c.RemovesOther, c.OnEnd");
    // Of five subscriptions, b removed a's and its own, and c removed d's. In the next invoke c
    // removes d's again, which does nothing.
    EXPECT_EQ(start.Count(), 2u);
    gCalls.clear();
    start.Invoke();
    EXPECT_EQ(Calls(), "c.RemovesOther, c.OnEnd");
}

TEST(Event, ListenersAddedDuringAnInvokeAreFirstCalledByTheNext) {
    gCalls.clear();
    Event<> start;
    Soldier a{"a", &start}, b{"b"};
    a.other = &b;
    start.Add(&a, &Soldier::AddsOther);
    start.Invoke();
    EXPECT_EQ(Calls(), "a.AddsOther");
    // The new listener counts at once, although the invoke that added it did not call it.
    EXPECT_EQ(start.Count(), 2u);
    gCalls.clear();
    // Without this, a would add b a second time during the next invoke.
    start.Remove(&a, &Soldier::AddsOther);
    start.Invoke();
    EXPECT_EQ(Calls(), "b.OnStart");
}

TEST(Event, ClearDuringAnInvokeStopsTheRemainingCalls) {
    gCalls.clear();
    Event<> start;
    Soldier a{"a", &start}, b{"b"};
    start.Add(&a, &Soldier::Clears);
    start.Add(&b, &Soldier::OnStart);
    start.Invoke();
    EXPECT_EQ(Calls(), "a.Clears");
    EXPECT_EQ(start.Count(), 0u);
    gCalls.clear();
    // A cleared event can be used again, even when it was cleared from inside an invoke.
    start.Add(&b, &Soldier::OnStart);
    start.Invoke();
    EXPECT_EQ(Calls(), "b.OnStart");
}

TEST(Event, RemovalInsideANestedInvokeHoldsForTheOuterOne) {
    gCalls.clear();
    Event<int> wave;
    struct Relay {
        Event<int>* wave;
        void OnWave(int n) {
            gCalls.push_back(fmt::format("relay{}", n));
            // The test on n ends the recursion: wave 1 starts wave 0, which starts no other.
            if (n > 0) wave->Invoke(n - 1);
        }
    } relay{&wave};
    struct Once {
        Event<int>* wave;
        void OnWave(int n) {
            gCalls.push_back(fmt::format("once{}", n));
            // Runs in the inner invoke, before the outer one has reached this listener.
            wave->Remove(this, &Once::OnWave);
        }
    } once{&wave};
    Soldier tail{"tail"};
    wave.Add(&relay, &Relay::OnWave);
    wave.Add(&once, &Once::OnWave);
    wave.Add(&tail, [](int n) { gCalls.push_back(fmt::format("tail{}", n)); });
    wave.Invoke(1);
    // The relay logs relay1 and starts the inner pass, which gives relay0, once0 and tail0. Back
    // in the outer pass the once listener is gone, so only tail1 follows and no once1 appears.
    EXPECT_EQ(Calls(), "relay1, relay0, once0, tail0, tail1");
    EXPECT_EQ(wave.Count(), 2u);
}

TEST(Event, OwnerIsTheSameObjectThroughAnyOfItsBases) {
    struct Mover {
        virtual ~Mover() = default;
        int moved = 0;
        void OnMove() { ++moved; }
    };
    struct Shooter {
        virtual ~Shooter() = default;
        int shots = 0;
        void OnShoot() { ++shots; }
    };
    // Both bases hold data, so they lie at different addresses within a Unit. Comparing the plain
    // addresses of base pointers would take them for two owners.
    struct Unit : Mover, Shooter {};
    Unit unit;
    Event<> tick;
    tick.Add(&unit, &Mover::OnMove);
    tick.Add(&unit, &Shooter::OnShoot);
    tick.Invoke();
    EXPECT_EQ(unit.moved, 1);
    EXPECT_EQ(unit.shots, 1);
    Shooter* asShooter = &unit;
    // Removes through the second base what was added through the whole object, so only OnMove runs
    // in the next invoke.
    tick.Remove(asShooter, &Shooter::OnShoot);
    tick.Invoke();
    EXPECT_EQ(unit.moved, 2);
    EXPECT_EQ(unit.shots, 1);
    tick.RemoveAll(asShooter);
    EXPECT_EQ(tick.Count(), 0u);
}

TEST(Event, ListenerWithoutAnOwnerIsAnError) {
    Event<> start;
    Soldier* nobody = nullptr;
    LogCapture log;
    start.Add(nobody, &Soldier::OnStart);
    start.Add(nobody, [] {});
    // One error for each form of Add, method and lambda, and neither is stored.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Event listener ignored: it needs an owner"));
    EXPECT_EQ(start.Count(), 0u);
}

TEST(Event, ListenerOfADestroyedEngineObjectIsDroppedWithAWarning) {
    struct Listener : Component {
        int calls = 0;
        void OnStart() { ++calls; }
    };
    Application app;
    auto* kept = GameObject::Create("Kept")->AddComponent<Listener>();
    auto* gone = GameObject::Create("Gone")->AddComponent<Listener>();
    Event<> start;
    start.Add(kept, &Listener::OnStart);
    start.Add(gone, &Listener::OnStart);
    Destroy(gone->gameObject());
    // Completes the destruction, so the listener's owner is really gone before the invoke.
    app.Advance(1);
    // Capturing starts only now, so the warning has to come from Invoke and not from the
    // destruction.
    LogCapture log;
    start.Invoke();
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(start.Count(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "An event listener was dropped: its owner was destroyed"));
}
