/*
 * Sets up small scenes, advances the physics and checks which objects hear of a trigger overlap
 * and how often. Scene helpers place balls and boxes, a step finds overlaps and sends the events,
 * and a shared list of touches is what the tests count. That list grows over a whole test, so the
 * expected counts are running totals unless the list is cleared. Most of the cases turn on one
 * rule: an event marks the start of an overlap, and a start needs a trigger, a body and two layers
 * that may meet.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <functional>

using namespace physics_test;

namespace {

using TriggerEvents = PhysicsTest;

// A kinematic trigger ball moving along x through a static block at the origin.
struct Corridor {
    // The ball begins clear of the block: its front is at -3 + 0.5 = -2.5, and the block's near
    // face is at -0.5.
    GameObject* ball = MakeSphere("ball", {-3, 0, 0}, 0.5f, Body::Kinematic, true);
    GameObject* block = MakeBox("block", {0, 0, 0}, {1, 1, 1}, Body::None);
    void MoveTo(float x) { ball->transform()->SetPosition({x, 0, 0}); }
};

}  // namespace

TEST_F(TriggerEvents, EnterIsSentOncePerOverlapStartToBothSides) {
    Corridor c;
    Step();
    EXPECT_TRUE(Touches().empty());

    // The ball's front is now at -0.8 + 0.5 = -0.3, which is 0.2 inside the block's face at -0.5.
    c.MoveTo(-0.8f);  // just touching
    Step();
    EXPECT_EQ(CountTold("ball", "block"), 1);
    EXPECT_EQ(CountTold("block", "ball"), 1);

    for (float x : {-0.4f, 0.0f, 0.4f}) {  // staying inside says nothing more
        c.MoveTo(x);
        Step();
    }
    // The total is still the two events of the first contact, one for each side, although the ball
    // moved three more times.
    EXPECT_EQ(Touches().size(), 2u);

    // The ball has to be seen outside the block before it comes back, otherwise the return to 0
    // would count as staying inside.
    c.MoveTo(3);
    Step(2);
    c.MoveTo(0);
    Step();
    EXPECT_EQ(CountTold("ball", "block"), 2);
    EXPECT_EQ(CountTold("block", "ball"), 2);
    EXPECT_FALSE(Touches().back().collision);
}

TEST_F(TriggerEvents, SwitchingOffAndOnWhileInsideIsANewStart) {
    Corridor c;
    c.MoveTo(0);
    Step();
    // The later counts are running totals built on this first enter, so the test stops here if it
    // is missing.
    ASSERT_EQ(CountTold("ball"), 1);

    auto* collider = c.block->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    Step();
    EXPECT_EQ(CountTold("ball"), 1) << "a disabled collider is out of the world";
    collider->SetEnabled(true);
    Step();
    EXPECT_EQ(CountTold("ball"), 2);

    // The same must hold when the whole object leaves and returns. The three enters are the first
    // contact, the collider coming back and the ball coming back.
    c.ball->SetActive(false);
    Step();
    c.ball->SetActive(true);
    Step();
    EXPECT_EQ(CountTold("ball"), 3);
    EXPECT_EQ(CountTold("block"), 3);
}

TEST_F(TriggerEvents, AFastBallDoesNotSkipAThinBlock) {
    GameObject* bullet = MakeSphere("bullet", {0, 0, -1}, 0.1f, Body::Kinematic, true);
    MakeBox("wall", {0, 0, 0}, {2, 2, 0.1f}, Body::None);
    Step();
    bullet->transform()->SetPosition({0, 0, 1});  // 2 m in one step, past the 0.1 m wall
    Step();
    EXPECT_EQ(CountTold("bullet", "wall"), 1);
}

TEST_F(TriggerEvents, ATeleportIsNotSweptThroughWhatLiesBetween) {
    GameObject* bullet = MakeSphere("bullet", {0, 0, -10}, 0.1f, Body::Kinematic, true);
    MakeBox("wall", {0, 0, 0}, {2, 2, 0.1f}, Body::None);
    Step();
    // The path crosses the wall as in the test before, but a 20 m jump in one step counts as a
    // change of place and not as a flight. The limit lies somewhere between 2 m and 20 m; these
    // tests don't fix it more closely.
    bullet->transform()->SetPosition({0, 0, 10});
    Step();
    EXPECT_TRUE(Touches().empty());
}

// One row of the rule table: what each of the two overlapping colliders is, and whether both sides
// must hear of the overlap.
struct BodyRuleCase {
    const char* label;
    bool aTrigger;
    Body aBody;
    bool bTrigger;
    Body bBody;
    bool told;
};

class TriggerBodyRule : public PhysicsTest, public ::testing::WithParamInterface<BodyRuleCase> {};

// The box ends at x = 0.5 and the ball reaches from 0 to 1, so the shapes overlap in each case and
// only the flags and bodies decide the outcome.
TEST_P(TriggerBodyRule, NeedsATriggerAndABody) {
    const BodyRuleCase& c = GetParam();
    GameObject* a = MakeBox("a", {0, 0, 0}, {1, 1, 1}, c.aBody, c.aTrigger);
    GameObject* b = MakeSphere("b", {0.5f, 0, 0}, 0.5f, c.bBody, c.bTrigger);
    // Without gravity a dynamic body isn't pulled away from the other shape by its own weight.
    for (GameObject* go : {a, b})
        if (auto* rb = go->GetComponent<Rigidbody>()) rb->useGravity = false;
    Step();
    int triggers = 0;
    // Collision records are left out, so that a solid contact can't pass for a trigger event.
    for (const Touch& t : Touches()) triggers += t.collision ? 0 : 1;
    EXPECT_EQ(triggers, c.told ? 2 : 0);
    // A total of two could also be one side told twice, so each direction is checked by itself.
    if (c.told) {
        EXPECT_EQ(CountTold("a", "b"), 1);
        EXPECT_EQ(CountTold("b", "a"), 1);
    }
}

// An event needs at least one trigger and at least one body in the pair; a kinematic body is
// enough, and it may sit on either side. The labels become test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerBodyRule,
    ::testing::Values(BodyRuleCase{"TwoStaticTriggers", true, Body::None, true, Body::None, false},
                      BodyRuleCase{"StaticTriggerAndKinematicBody", true, Body::None, false, Body::Kinematic, true},
                      BodyRuleCase{"StaticTriggerAndDynamicBody", true, Body::None, false, Body::Dynamic, true},
                      BodyRuleCase{"KinematicTriggerAndStaticSolid", true, Body::Kinematic, false, Body::None, true},
                      BodyRuleCase{"TwoKinematicTriggers", true, Body::Kinematic, true, Body::Kinematic, true},
                      BodyRuleCase{"StaticTriggerAndStaticSolid", true, Body::None, false, Body::None, false},
                      BodyRuleCase{"KinematicSolidAndStaticSolid", false, Body::Kinematic, false, Body::None, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TriggerEvents, TheBodysObjectIsToldAsWellAsTheCollidersOwn) {
    // A soldier: the rigid body on the root, the trigger on a child.
    GameObject* soldier = GameObject::Create("soldier");
    // The root has no collider, so it needs a recorder of its own to show that it is told through
    // its body.
    soldier->AddComponent<Recorder>();
    soldier->AddComponent<Rigidbody>()->isKinematic = true;
    // The child has no body of its own and belongs to the kinematic one on the root. That body
    // also makes the pair valid, as the money has none.
    MakeSphere("soldierTrigger", {0, 0, 0}, 0.4f, Body::None, true, soldier->transform());
    MakeBox("money", {0, 0, 0.3f}, {0.5f, 0.5f, 0.5f}, Body::None, true);
    Step();
    EXPECT_EQ(CountTold("soldierTrigger", "money"), 1);
    EXPECT_EQ(CountTold("soldier", "money"), 1);
    // The money is told of the object that carries the collider, not of the root with the body.
    EXPECT_EQ(CountTold("money", "soldierTrigger"), 1);
    EXPECT_EQ(soldier->GetComponentInChildren<SphereCollider>()->attachedRigidbody(),
              soldier->GetComponent<Rigidbody>());
}

// Two overlapping triggers with a kinematic body would normally be a pair. Here the member hangs
// below the crowd and shares its body, and that alone rules the pair out.
TEST_F(TriggerEvents, CollidersOfOneBodyNeverMeet) {
    GameObject* crowd = MakeBox("crowd", {0, 0, 0}, {1, 1, 1}, Body::Kinematic, true);
    MakeSphere("member", {0, 0, 0}, 0.5f, Body::None, true, crowd->transform());
    Step();
    EXPECT_TRUE(Touches().empty());
}

TEST_F(TriggerEvents, TheLayerTableSilencesPairsAndCanBeUndone) {
    const int role = 8, neutral = 9;
    GameObject* a = MakeSphere("a", {0, 0, 0}, 0.5f, Body::Kinematic, true);
    GameObject* b = MakeSphere("b", {0.3f, 0, 0}, 0.5f, Body::Kinematic, true);
    a->SetLayer(role);
    b->SetLayer(neutral);
    // The layers are given here in the opposite order to the query below, because the table must
    // be symmetric. Ignoring 8 with 9 must also leave 8 with 8 alone.
    Physics::IgnoreLayerCollision(neutral, role);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(role, neutral));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(role, role));
    Step(2);
    EXPECT_TRUE(Touches().empty());

    // Neither ball moves after this, so the enter has to come from the table change alone.
    Physics::IgnoreLayerCollision(role, neutral, false);
    Step();
    EXPECT_EQ(CountTold("a", "b"), 1);

    // Contacts obey the same table: a crate on an ignored layer falls through the floor.
    GameObject* floor = MakeBox("floor", {0, -5.5f, 0}, {10, 1, 10}, Body::None);
    // The crate's underside is at -4.5 - 0.5 = -5, exactly the top of the floor, so it would rest
    // there if the layers met. Ending below -5.5 means it has sunk more than 1 m.
    GameObject* crate = MakeBox("crate", {0, -4.5f, 0}, {1, 1, 1}, Body::Dynamic);
    floor->SetLayer(role);
    crate->SetLayer(neutral);
    Physics::IgnoreLayerCollision(role, neutral);
    Step(30);
    EXPECT_LT(crate->transform()->position().y, -5.5f);
    EXPECT_EQ(CountTold("crate"), 0);

    // A layer number outside the table is reported as an error and leaves nothing ignored.
    LogCapture log;
    Physics::IgnoreLayerCollision(role, 40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 40"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(role, 40));
}

// Two colliders that stand still keep what they knew of each other from step to step (a waiting
// soldier among his block's fragments), but every change that makes or unmakes a trigger pair
// without moving anything must still start it again.
TEST_F(TriggerEvents, CollidersThatStayPutStillStartAPairWhenTheyBecomeOne) {
    // Each case first puts an overlapping pair into a state that sends nothing, then makes the
    // single change that should start it.
    struct Case {
        const char* name;
        std::function<void(GameObject& still, GameObject& other)> prepare;  // no trigger pair yet
        std::function<void(GameObject& still, GameObject& other)> makePair;
    };
    const Case cases[] = {
        {"a solid collider becomes a trigger",
         [](GameObject& still, GameObject&) { still.GetComponent<Collider>()->SetTrigger(false); },
         [](GameObject& still, GameObject&) { still.GetComponent<Collider>()->SetTrigger(true); }},
        {"the object moves to a layer the other one meets",
         [](GameObject& still, GameObject& other) {
             still.SetLayer(8);
             other.SetLayer(9);
             Physics::IgnoreLayerCollision(8, 9);
         },
         [](GameObject& still, GameObject&) { still.SetLayer(10); }},
        {"a static trigger's body is switched on",
         [](GameObject& still, GameObject& other) {
             // Both bodies go off because one is enough for a pair; switching a single one back on
             // must then start it.
             still.GetComponent<Rigidbody>()->SetEnabled(false);
             other.GetComponent<Rigidbody>()->SetEnabled(false);
         },
         [](GameObject& still, GameObject&) { still.GetComponent<Rigidbody>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* still = MakeSphere("still", {0, 0, 0}, 0.5f, Body::Kinematic, true);
        GameObject* other = MakeBox("other", {0.3f, 0, 0}, {1, 1, 1}, Body::Kinematic);
        c.prepare(*still, *other);
        // Several quiet steps let the two colliders settle as a known non-pair before the change.
        Step(3);
        ASSERT_EQ(CountTold("still", "other"), 0);
        c.makePair(*still, *other);
        Step(2);
        EXPECT_EQ(CountTold("still", "other"), 1);
        EXPECT_EQ(CountTold("other", "still"), 1);
        // The layer table outlives the objects, so the ignored pair is undone by hand before the
        // next case.
        Physics::IgnoreLayerCollision(8, 9, false);
        Destroy(still);
        Destroy(other);
        // The next case reuses the same names. The old objects must be gone and their touches
        // cleared, or they would spoil its counts.
        app.Advance(1);
        Touches().clear();
    }
}

TEST_F(TriggerEvents, AHandlerMayDestroyDeactivateAndSpawnMidDispatch) {
    // The bullet touches three targets in one step. Its handler destroys the first target it
    // hears of, spawns more colliders (growing the world's tables) and then deactivates itself:
    // no later event may reach it, and the destroyed target hears nothing.
    GameObject* bullet = MakeSphere("bullet", {0, 0, 0}, 0.5f, Body::Kinematic, true);
    for (const char* name : {"t1", "t2", "t3"}) MakeBox(name, {0, 0, 0.2f}, {1, 1, 1}, Body::None);
    int heard = 0;
    bullet->GetComponent<Recorder>()->onTrigger = [&](Collider* other) {
        ++heard;
        Destroy(other->gameObject());
        for (int i = 0; i < 50; ++i) MakeSphere("debris", {0, 0, 0}, 0.1f, Body::Kinematic, true);
        bullet->SetActive(false);
    };
    Step();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(CountTold("bullet"), 1);
    // The other two targets hear nothing either: their events were still waiting when the bullet
    // left the world, and those are dropped for both sides.
    for (const char* name : {"t1", "t2", "t3"}) EXPECT_EQ(CountTold(name), 0) << name;

    app.Advance(1);  // frees the destroyed target at the end of the frame
    bullet->GetComponent<Recorder>()->onTrigger = nullptr;
    bullet->SetActive(true);
    Touches().clear();
    Step();
    // Which target is hit first is left open, so the sum is checked: three targets less the
    // destroyed one gives two fresh enters.
    EXPECT_EQ(CountTold("bullet", "t1") + CountTold("bullet", "t2") + CountTold("bullet", "t3"), 2);
}

TEST_F(TriggerEvents, ABulletThatRecyclesItselfStillReachesItsTarget) {
    GameObject* bullet = MakeSphere("bullet", {0, 0, 0}, 0.2f, Body::Kinematic, true);
    bullet->AddComponent<Recorder>();  // a second listener on the bullet, after the first
    MakeBox("target", {0, 0, 0.3f}, {1, 1, 1}, Body::None);
    // The handler goes on the first recorder, so the bullet is already inactive when the second
    // one's turn comes. The target must still hear of this touch, as its event was already being
    // sent.
    bullet->GetComponent<Recorder>()->onTrigger = [bullet](Collider*) { bullet->SetActive(false); };
    Step();
    EXPECT_EQ(CountTold("bullet"), 1) << "the second listener is not told after the bullet left";
    EXPECT_EQ(CountTold("target", "bullet"), 1);
}

TEST_F(TriggerEvents, EventsOfObjectsFreedBeforeDispatchAreDropped) {
    MakeSphere("ball", {0, 0, 0}, 0.5f, Body::Kinematic, true);
    GameObject* block = MakeBox("block", {0, 0, 0}, {1, 1, 1}, Body::None);
    // Finding overlaps and sending events are called separately here, which leaves a gap in which
    // the block can be freed. The ball must then hear nothing, since its event would name an
    // object that no longer exists.
    PhysicsWorld::Current().Step(0.02f);
    Destroy(block);
    app.world().FlushDestroyed();
    PhysicsWorld::Current().DispatchEvents();
    EXPECT_TRUE(Touches().empty());
}

TEST_F(TriggerEvents, TheFrameLoopSendsEventsAfterEachFixedStep) {
    GameObject* ball = MakeSphere("ball", {-2, 0, 0}, 0.5f, Body::Kinematic, true);
    MakeBox("block", {0, 0, 0}, {1, 1, 1}, Body::None);
    // The application's own loop runs the physics here, with no direct step. The count of one must
    // hold however many fixed steps fall into these frames.
    app.Advance(3);
    EXPECT_TRUE(Touches().empty());
    ball->transform()->SetPosition({0, 0, 0});
    app.Advance(3);
    EXPECT_EQ(CountTold("ball", "block"), 1);
    EXPECT_EQ(CountTold("block", "ball"), 1);
}
