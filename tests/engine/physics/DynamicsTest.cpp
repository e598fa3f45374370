/*
 * Checks how rigid bodies move, collide, sleep and wake, by building tiny scenes and running fixed
 * steps of 0.02 s. A test places boxes, spheres or capsules, advances with Step, then reads
 * transforms, velocities and the recorded touches, which hold one entry per side told of a
 * contact. Expected numbers come from simple mechanics, with tolerances for the stepping. Several
 * tests first wait for a body to fall asleep, because they are about what wakes it or what a step
 * may keep from the one before. Parametrised suites run one body of checks over shapes, force
 * modes, surfaces and ways of changing a collider.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace physics_test;

namespace {

using Dynamics = PhysicsTest;

// The road: a static slab whose top is at y = 0.
GameObject* MakeFloor() { return MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}, Body::None); }

// Null when the object has no Rigidbody; the tests use it directly only on objects made kinematic
// or dynamic.
Rigidbody* BodyOf(GameObject* go) { return go->GetComponent<Rigidbody>(); }

// One shape dropped from 2 m, and the height its centre must settle at; the label becomes part of
// the test's name.
struct RestCase {
    const char* label;
    int shape;  // 0 box, 1 sphere, 2 capsule lying along x
    Vector3 eulerDegrees;
    float restHeight;  // of the object's centre above the floor
};

class ComingToRest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

}  // namespace

TEST_P(ComingToRest, OnTheFloorAndFallsAsleep) {
    const RestCase& c = GetParam();
    MakeFloor();
    GameObject* go = c.shape == 0   ? MakeBox("body", {0, 2, 0}, {1, 1, 1}, Body::Dynamic)
                     : c.shape == 1 ? MakeSphere("body", {0, 2, 0}, 0.5f, Body::Dynamic)
                                    : MakeCapsule("body", {0, 2, 0}, 0.25f, 1.5f, 0, Body::Dynamic);
    // Turned before the first step, so it falls already tilted.
    go->transform()->SetEulerAngles(c.eulerDegrees);
    Step(250);  // 5 s
    Rigidbody* rb = BodyOf(go);
    // The height also tells which way up it ended: a unit box balanced on an edge or corner would
    // have its centre above 0.5.
    EXPECT_NEAR(go->transform()->position().y, c.restHeight, 0.02f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_LT(std::abs(go->transform()->position().x), 0.5f) << "it must not slide or roll away";
    EXPECT_EQ(CountTold("body", "floor"), 1) << "one collision enter, however long it rests";

    // Asleep, it stays exactly where it is.
    const Vector3 rested = go->transform()->position();
    // Compared exactly, not nearly: a sleeper must not be moved at all, so even a tiny settling
    // drift fails.
    Step(50);
    EXPECT_EQ(go->transform()->position(), rested);
}

// Rest heights are half the box's side, the sphere's radius and the lying capsule's radius.
// Turning the capsule 30 degrees about y keeps it level, so its height is still 0.25.
INSTANTIATE_TEST_SUITE_P(Shapes, ComingToRest,
                         ::testing::Values(RestCase{"Box", 0, {0, 0, 0}, 0.5f},
                                           RestCase{"TiltedBoxTumblesOntoAFace", 0, {25, 10, 35}, 0.5f},
                                           RestCase{"Sphere", 1, {0, 0, 0}, 0.5f},
                                           RestCase{"LyingCapsule", 2, {0, 30, 0}, 0.25f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Dynamics, CollisionEnterTellsBothSidesWhereAndHowFast) {
    MakeFloor();
    GameObject* ball = MakeSphere("ball", {0, 1.5f, 0}, 0.5f, Body::Dynamic);
    // 0.8 s; the fall of 1 m from the ball's underside takes about 0.45 s.
    Step(40);
    ASSERT_EQ(Touches().size(), 2u);
    // Which side is told first is left open, so the two records are sorted out by receiver.
    const Touch& onBall = Touches()[0].receiver == "ball" ? Touches()[0] : Touches()[1];
    const Touch& onFloor = Touches()[0].receiver == "ball" ? Touches()[1] : Touches()[0];
    ASSERT_EQ(onBall.receiver, "ball");
    ASSERT_EQ(onFloor.receiver, "floor");
    EXPECT_TRUE(onBall.collision);
    EXPECT_EQ(onBall.other, "floor");
    EXPECT_EQ(onBall.data.rigidbody, nullptr) << "the floor is static";
    EXPECT_NEAR(onBall.data.normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
    EXPECT_NEAR(onBall.data.point.y, 0.0f, 0.02f);
    // Dropped from 1 m: about 4.4 m/s downwards when it lands.
    EXPECT_NEAR(onBall.data.relativeVelocity.y, -4.4f, 0.3f);
    // The floor's record mirrors the ball's: the other body is named, and the normal and relative
    // velocity change sign.
    EXPECT_EQ(onFloor.data.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(onFloor.data.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onFloor.data.relativeVelocity.y, 4.4f, 0.3f);
}

TEST_F(Dynamics, AKinematicOrStaticPairNeverCollides) {
    MakeFloor();
    // The crate's underside is at y = -0.1, so it does overlap the floor; with no dynamic body in
    // the pair, nobody is told.
    MakeBox("crate", {0, 0.4f, 0}, {1, 1, 1}, Body::Kinematic);
    Step(5);
    EXPECT_TRUE(Touches().empty());
}

TEST_F(Dynamics, ABodyStuckInABlockIsPushedOutWithoutBeingFlung) {
    MakeBox("block", {0, 0, 0}, {2, 2, 2}, Body::None);
    // The crate's left face is at x = 0.7 and the block's right face at 1, so 0.3 m along x frees
    // it, against 1.2 m upwards. Its centre must end at 1.5 with its height unchanged.
    GameObject* crate = MakeBox("crate", {1.2f, 0.3f, 0}, {1, 1, 1}, Body::Dynamic);
    BodyOf(crate)->useGravity = false;
    Step(60);
    EXPECT_GE(crate->transform()->position().x, 1.5f - 0.01f) << "out along the shallowest side";
    EXPECT_NEAR(crate->transform()->position().y, 0.3f, 0.02f);
    // The push must not leave speed behind: with gravity off, the crate would go on drifting.
    EXPECT_LT(glm::length(BodyOf(crate)->velocity()), 0.1f);
}

TEST_F(Dynamics, BodiesPushEachOtherApartEvenly) {
    // The centres are 0.6 apart and the radii add up to 1, so the overlap is 0.4 and each ball
    // should give way by 0.2.
    GameObject* a = MakeSphere("a", {-0.3f, 0, 0}, 0.5f, Body::Dynamic);
    GameObject* b = MakeSphere("b", {0.3f, 0, 0}, 0.5f, Body::Dynamic);
    for (GameObject* go : {a, b}) BodyOf(go)->useGravity = false;
    Step(60);
    const float ax = a->transform()->position().x, bx = b->transform()->position().x;
    EXPECT_GE(bx - ax, 1.0f - 0.02f);
    // Equal bodies share the push, so the pair stays centred on x = 0.
    EXPECT_NEAR(ax, -bx, 1e-3f);
    EXPECT_EQ(CountTold("a", "b"), 1);
}

TEST_F(Dynamics, AMovingKinematicBodyShovesAndWakesASleeper) {
    MakeFloor();
    GameObject* crate = MakeBox("crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    GameObject* pusher = MakeBox("pusher", {-2, 0.5f, 0}, {1, 1, 1}, Body::Kinematic);
    Step(60);
    // The crate has to be asleep first, or the pusher would prove nothing about waking it.
    ASSERT_TRUE(BodyOf(crate)->IsSleeping());
    for (int i = 0; i < 50; ++i) {
        // The move comes before the step, which works out the kinematic body's velocity from it:
        // 0.04 m in 0.02 s. The faces start 1 m apart and meet after 25 steps; the other 25 do the
        // shoving.
        pusher->transform()->Translate({0.04f, 0, 0}, false);  // 2 m/s
        Step();
    }
    EXPECT_NEAR(glm::length(BodyOf(pusher)->velocity()), 2.0f, 1e-3f) << "a kinematic body reports how it moved";
    // Both boxes have side 1, so centres at least 0.98 apart mean they overlap by no more than 2
    // cm.
    EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.98f);
    EXPECT_GT(crate->transform()->position().x, 0.9f);
}

struct ForceCase {
    const char* label;
    ForceMode mode;
    bool torque;
    Vector3 expected;  // velocity (or angular velocity) after one step
};

// Each case is one push and the velocity it must give after a single step.
class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByMassAndStep) {
    // A 2 kg cube of side 1 in free space: I = m/6, so a torque impulse of 1 turns it at 3 rad/s.
    const ForceCase& c = GetParam();
    GameObject* cube = MakeBox("cube", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    Rigidbody* rb = BodyOf(cube);
    rb->useGravity = false;
    rb->mass = 2;
    // Without this the spin would fade in the second step and the last check would fail for the
    // wrong reason.
    rb->angularDrag = 0;
    if (c.torque) rb->AddTorque({0, 1, 0}, c.mode);
    else rb->AddForce({10, 0, 0}, c.mode);
    Step();
    const Vector3 got = c.torque ? rb->angularVelocity() : rb->velocity();
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
    // No push is added before this step, so an unchanged speed shows that the first one was used
    // up and not applied again.
    Step();
    EXPECT_NEAR(glm::length(c.torque ? rb->angularVelocity() : rb->velocity()), glm::length(c.expected), 1e-4f)
        << "forces last one step";
}

// Force is 10 / 2 kg × 0.02 s = 0.1 and Acceleration 10 × 0.02 = 0.2, as mass drops out. Impulse
// is 10 / 2 = 5, without the step time, and VelocityChange is 10 as given. For the torque impulse
// I = 2 / 6, so 1 / I = 3.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, false, {0.1f, 0, 0}},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, false, {0.2f, 0, 0}},
                                           ForceCase{"Impulse", ForceMode::Impulse, false, {5, 0, 0}},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, false, {10, 0, 0}},
                                           ForceCase{"TorqueImpulse", ForceMode::Impulse, true, {0, 3, 0}},
                                           ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Dynamics, AFragmentSetFreeFallsAndTumbles) {
    // A target's fragment: kinematic while whole, then let go with an impulse off its centre.
    MakeFloor();
    GameObject* target = GameObject::Create("target");
    target->transform()->SetPosition({0, 1, 0});
    GameObject* fragment = MakeBox("fragment", {0, 1, 0}, {0.3f, 0.3f, 0.3f}, Body::Kinematic, false, target->transform());
    Rigidbody* rb = BodyOf(fragment);
    Step(3);
    // This must come before the pushes: a kinematic body ignores them.
    rb->isKinematic = false;
    rb->AddForce({0, 1, 2}, ForceMode::Impulse);
    rb->AddTorque({0.05f, 0, 0}, ForceMode::Impulse);
    Step();
    EXPECT_GT(rb->velocity().z, 1.5f);
    EXPECT_GT(glm::length(rb->angularVelocity()), 1.0f);
    Step(200);
    // 0.15 is half the fragment's side, so it lies on a face after tumbling.
    EXPECT_NEAR(fragment->transform()->position().y, 0.15f, 0.02f) << "it landed on the road";
    EXPECT_GT(fragment->transform()->position().z, 0.5f);
    EXPECT_EQ(fragment->transform()->parent(), target->transform()) << "the step moves it inside its parent";
}

TEST_F(Dynamics, AColliderScaledToNothingMeetsNothingUntilItGrowsAgain) {
    // A shattered block's fragments shrink to nothing before the block is put away.
    MakeFloor();
    GameObject* fragment = MakeBox("fragment", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, Body::Dynamic);
    // A trigger that holds nothing up; it only counts how often the fragment is met.
    MakeSphere("probe", {0, 0.25f, 0}, 0.1f, Body::Kinematic, true);
    Step(30);
    ASSERT_EQ(CountTold("probe", "fragment"), 1);
    ASSERT_NEAR(fragment->transform()->position().y, 0.25f, 0.02f);
    // Only the scale changes. Collider and body stay enabled, so it is the lack of size that must
    // end the contacts.
    fragment->transform()->SetLocalScale({0, 0, 0});
    Step(30);
    // 0.6 s of free fall is nearly 1.8 m, which takes it past the underside of the slab at y = -1.
    EXPECT_LT(fragment->transform()->position().y, -1.0f) << "nothing holds a point up: it falls through the floor";
    std::vector<Collider*> found;
    // Centred on the fragment itself, so only its lack of size can keep it out of the result.
    Physics::OverlapSphere({0, fragment->transform()->position().y, 0}, 0.5f, found);
    EXPECT_TRUE(std::find(found.begin(), found.end(), fragment->GetComponent<Collider>()) == found.end())
        << "queries pass it by";
    fragment->transform()->SetPosition({0, 0.25f, 0});
    fragment->transform()->SetLocalScale({1, 1, 1});
    // A second enter is told only because the first contact counted as ended while the fragment
    // had no size.
    Step();
    EXPECT_EQ(CountTold("probe", "fragment"), 2) << "grown again, it is met again";
}

TEST_F(Dynamics, ASleeperFallsWhenItsSupportIsSwitchedOff) {
    GameObject* floor = MakeFloor();
    GameObject* crate = MakeBox("crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    Step(60);
    ASSERT_TRUE(BodyOf(crate)->IsSleeping());
    // The crate itself is untouched; losing the contact under it has to be enough to wake it.
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    // 0.2 s of falling is about 0.2 m, from 0.5 to just under the 0.3 checked below.
    Step(10);
    EXPECT_FALSE(BodyOf(crate)->IsSleeping());
    EXPECT_LT(crate->transform()->position().y, 0.3f);
}

TEST_F(Dynamics, MovingASleeperWakesIt) {
    MakeFloor();
    GameObject* crate = MakeBox("crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    Step(60);
    ASSERT_TRUE(BodyOf(crate)->IsSleeping());
    // Writing the transform is the only signal: nobody calls WakeUp, so the step must notice that
    // the sleeper is no longer where it left it.
    crate->transform()->SetPosition({0, 3, 0});
    Step();
    EXPECT_FALSE(BodyOf(crate)->IsSleeping());
    Step(10);
    EXPECT_LT(crate->transform()->position().y, 2.9f);
}

TEST_F(Dynamics, SleepAndWakeUpOnRequest) {
    GameObject* coin = MakeSphere("coin", {0, 5, 0}, 0.2f, Body::Dynamic);
    Rigidbody* rb = BodyOf(coin);
    Step(5);
    // Put to sleep in mid-air. Its falling speed is cleared too, so after WakeUp it starts again
    // from rest.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));
    const float y = coin->transform()->position().y;
    Step(10);
    EXPECT_EQ(coin->transform()->position().y, y) << "a sleeper hangs where it was put";
    rb->WakeUp();
    Step(10);
    EXPECT_LT(coin->transform()->position().y, y);
}

TEST_F(Dynamics, FrozenAxesStayPut) {
    // The wall's near face is at x = -0.5, which the ball's surface touches from the start.
    GameObject* wall = MakeBox("wall", {0, 0, 0}, {1, 4, 4}, Body::None);
    GameObject* ball = MakeSphere("ball", {-1, 0, 0}, 0.5f, Body::Dynamic);
    // Without friction the ball slides along the wall instead of being held by it.
    wall->GetComponent<BoxCollider>()->friction = 0;
    ball->GetComponent<SphereCollider>()->friction = 0;
    Rigidbody* rb = BodyOf(ball);
    // Flags combine with |. Freezing rotation must also cancel the spin set just below, and the
    // frozen y axis must hold against gravity.
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb->SetVelocity({3, 0, 1});
    rb->SetAngularVelocity({0, 5, 0});
    Step(30);
    EXPECT_NEAR(ball->transform()->position().y, 0.0f, 1e-5f) << "gravity cannot move a frozen axis";
    EXPECT_LE(ball->transform()->position().x, -0.99f) << "the wall still stops it";
    // The velocity into the wall is stopped but the part along z survives, so the ball slides.
    EXPECT_GT(ball->transform()->position().z, 0.1f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-6f);
}

TEST_F(Dynamics, KinematicBodiesIgnoreVelocityAndSaySoOnce) {
    GameObject* go = MakeBox("gate", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    Rigidbody* rb = BodyOf(go);
    // Made before the calls, so that it catches what they log. Two refused calls and five steps
    // must add up to one warning.
    LogCapture log;
    rb->SetVelocity({1, 0, 0});
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    Step(5);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"gate\" is kinematic"));
}

TEST_F(Dynamics, BadFieldsAreReportedByName) {
    GameObject* go = GameObject::Create("broken");
    // Switched off first, so that the bad values are in place before the components go live; the
    // reports then come from SetActive(true), while the log is listening.
    go->SetActive(false);
    go->AddComponent<Rigidbody>()->mass = 0;
    go->AddComponent<CapsuleCollider>()->SetDirection(5);
    LogCapture log;
    go->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody on \"broken\": mass 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CapsuleCollider on \"broken\": direction 5"));
    Step(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "said once, not every step";
}

// One pairing of surface and throw, with the range its slide and bounce must fall in.
struct SurfaceCase {
    const char* label;
    float friction, bounciness;
    Vector3 throwVelocity;
    // What to expect a second later: how far it slid, and the highest point after landing.
    float minSlide, maxSlide, minBounce, maxBounce;
};

class Surfaces : public PhysicsTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(Surfaces, FrictionStopsASlideAndBouncinessThrowsBack) {
    const SurfaceCase& c = GetParam();
    GameObject* floor = MakeFloor();
    GameObject* crate = MakeBox("crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    // Only a bouncy case is lifted, 2.5 m above its resting height; the others start on the floor.
    if (c.bounciness > 0) crate->transform()->SetPosition({0, 3, 0});
    // Crate and floor get the same values, so the case's numbers describe the pair and not just
    // one side.
    for (GameObject* go : {floor, crate}) {
        go->GetComponent<BoxCollider>()->friction = c.friction;
        go->GetComponent<BoxCollider>()->bounciness = c.bounciness;
    }
    BodyOf(crate)->SetVelocity(c.throwVelocity);
    float highestAfterLanding = 0;
    bool landed = false;
    // 1.5 s: a bouncing crate needs about 0.7 s to fall and 0.6 s to reach its next highest point.
    for (int i = 0; i < 75; ++i) {
        Step();
        const float y = crate->transform()->position().y;
        landed = landed || !Touches().empty();
        // Heights count only after the first touch, or the drop itself would be taken for a bounce
        // of 2.5 m. They are measured from the resting centre at 0.5.
        if (landed && Touches().size() >= 2) highestAfterLanding = std::max(highestAfterLanding, y - 0.5f);
    }
    // Without friction 3 m/s for 1.5 s gives 4.5 m, inside the 4.0 to 4.6 allowed for ice.
    const float slide = crate->transform()->position().x;
    EXPECT_GE(slide, c.minSlide);
    EXPECT_LE(slide, c.maxSlide);
    EXPECT_GE(highestAfterLanding, c.minBounce);
    EXPECT_LE(highestAfterLanding, c.maxBounce);
}

// Sliding at 3 m/s with friction 0.6 stops after v² / (2 µ g) = 0.76 m; dropped from 2.5 m a
// bounciness of 0.8 comes back to about 0.8² × 2.5 = 1.6 m.
INSTANTIATE_TEST_SUITE_P(Cases, Surfaces,
                         ::testing::Values(SurfaceCase{"FrictionStopsASlide", 0.6f, 0, {3, 0, 0}, 0.6f, 0.95f, 0, 0.05f},
                                           SurfaceCase{"IceKeepsSliding", 0, 0, {3, 0, 0}, 4.0f, 4.6f, 0, 0.05f},
                                           SurfaceCase{"BouncyCrateComesBack", 0.6f, 0.8f, {0, 0, 0}, -0.1f, 0.1f, 1.2f, 1.9f},
                                           SurfaceCase{"DeadCrateStaysDown", 0.6f, 0, {0, 0, 0}, -0.1f, 0.1f, 0, 0.05f}),
                         [](const auto& info) { return std::string(info.param.label); });

// A step keeps what it found of a solid pair whose colliders stand exactly as at the step
// before, touching or not. Every way one of them can change must be seen afresh.
struct NeighbourChange {
    const char* label;
    // Gets the post alone, so the sleeping crate is never touched by the change.
    std::function<void(GameObject* post)> apply;
};

class StillNeighbours : public PhysicsTest, public ::testing::WithParamInterface<NeighbourChange> {};

TEST_P(StillNeighbours, AChangedPostMeetsTheSleeperBesideIt) {
    MakeFloor();
    // A crate turned 45° about y sleeps on the floor; a post stands off its corner, inside the
    // crate's bounds but 0.24 m from its faces.
    GameObject* crate = MakeBox("crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    // Turned, its corner reaches x = 0.707, just past the post's near side at 0.7. The bounds
    // therefore meet and the pair is looked at, though the shapes stay apart.
    crate->transform()->SetEulerAngles({0, 45, 0});
    GameObject* post = MakeBox("post", {0.95f, 0.5f, 0.6f}, {0.5f, 1, 0.5f}, Body::None);
    Step(60);
    ASSERT_TRUE(BodyOf(crate)->IsSleeping());
    ASSERT_EQ(CountTold("crate", "post"), 0);
    Step(5);
    ASSERT_EQ(CountTold("crate", "post"), 0) << "apart, step after step";

    // Every change brings the post's near corner inside the crate, whose face there is the line x
    // + z = 0.707. Size and Scale both make the post 1.2 wide, with its corner at (0.35, 0);
    // Center puts it at (0.4, 0.05) and Move at (0.35, 0.05).
    GetParam().apply(post);
    Step(2);
    EXPECT_EQ(CountTold("crate", "post"), 1) << "the post reaches into the crate now";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StillNeighbours,
    ::testing::Values(
        NeighbourChange{"Size", [](GameObject* post) { post->GetComponent<BoxCollider>()->SetSize({1.2f, 1, 1.2f}); }},
        NeighbourChange{"Center", [](GameObject* post) { post->GetComponent<BoxCollider>()->SetCenter({-0.3f, 0, -0.3f}); }},
        NeighbourChange{"Scale", [](GameObject* post) { post->transform()->SetLocalScale({2.4f, 1, 2.4f}); }},
        NeighbourChange{"Move", [](GameObject* post) { post->transform()->SetPosition({0.6f, 0.5f, 0.3f}); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Dynamics, OnlyActiveEnabledComponentsAreInTheWorld) {
    GameObject* crate = MakeBox("crate", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    PhysicsWorld& world = PhysicsWorld::Current();
    EXPECT_EQ(world.colliderCount(), 1);
    EXPECT_EQ(world.bodyCount(), 1);
    // Deactivating the object takes out both collider and body; disabling the body alone, further
    // down, leaves the collider in the world as a static one.
    crate->SetActive(false);
    EXPECT_EQ(world.colliderCount(), 0);
    EXPECT_EQ(world.bodyCount(), 0);
    crate->SetActive(true);
    BodyOf(crate)->SetEnabled(false);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr) << "a static collider now";
    BodyOf(crate)->SetEnabled(true);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), BodyOf(crate));
    Destroy(crate);
    // The flush carries out the pending destruction, so the counts are read after it.
    app.world().FlushDestroyed();
    EXPECT_EQ(world.colliderCount(), 0);
    EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(Dynamics, GravityIsTheWorlds) {
    GameObject* ball = MakeSphere("ball", {0, 0, 0}, 0.5f, Body::Dynamic);
    // 5 m/s² over one step of 0.02 s gives 0.1 m/s along z.
    Physics::SetGravity({0, 0, 5});
    Step();
    EXPECT_NEAR(BodyOf(ball)->velocity().z, 0.1f, 1e-5f);
    // The speed already gained must stay: switching gravity off ends the pull but does not stop
    // the ball.
    BodyOf(ball)->useGravity = false;
    Step();
    EXPECT_NEAR(BodyOf(ball)->velocity().z, 0.1f, 1e-5f);
}
