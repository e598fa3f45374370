/*
 * Checks that box, sphere and capsule overlaps follow the rotation, scale and axis of the
 * colliders. A table of cases describes two shapes each; Build turns a description into an object,
 * one step runs, and the trigger events recorded for the pair say whether physics found an
 * overlap. The shapes overlap or stay apart from the start, so nothing has to move. A separate
 * test does the same for a child whose pose comes from a turned and scaled parent.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Math.h"

using namespace physics_test;

namespace {

enum class Kind { Box, Sphere, Capsule };

// Sizes are given before scaling. The cases fill this with designated initialisers, which C++
// requires in declaration order, so moving a field here breaks the cases that name it out of turn.
struct Spec {
    Kind kind;
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};
    Vector3 scale{1, 1, 1};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    // Measured from tip to tip with the round ends included: a standing capsule of height 2 at y =
    // 1.6 reaches down to 0.6.
    float height = 2.0f;    // capsule
    // The index of the long axis: 0 for x, 1 for y, 2 for z.
    int direction = 1;      // capsule
};

struct OverlapCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores only.
    const char* label;
    Spec a, b;
    bool overlap;
};

// The pose is completed after the collider exists, so the shape that the next step uses must take
// in the later rotation and scale.
GameObject* Build(const std::string& name, const Spec& s, Body body, bool trigger) {
    GameObject* go = s.kind == Kind::Box      ? MakeBox(name, s.position, s.size, body, trigger)
                     : s.kind == Kind::Sphere ? MakeSphere(name, s.position, s.radius, body, trigger)
                                              : MakeCapsule(name, s.position, s.radius, s.height, s.direction, body, trigger);
    go->transform()->SetEulerAngles(s.euler);
    go->transform()->SetLocalScale(s.scale);
    return go;
}

class ShapeOverlap : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

}  // namespace

TEST_P(ShapeOverlap, MatchesTheShapesAtTheirPose) {
    // `a` is a kinematic trigger, `b` static; each case is chosen so that ignoring a rotation,
    // a scale or an axis gives the opposite answer.
    const OverlapCase& c = GetParam();
    Build("a", c.a, Body::Kinematic, true);
    Build("b", c.b, Body::None, false);
    Step();
    // An overlap is told once to each side, so both directions are counted; a case that stays
    // apart must leave both at zero.
    EXPECT_EQ(CountTold("a", "b"), c.overlap ? 1 : 0);
    EXPECT_EQ(CountTold("b", "a"), c.overlap ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SphereTouchesTheCornerOfATurnedBox",
                    {.kind = Kind::Sphere, .position = {1.6f, 0, 0}, .radius = 0.3f},
                    {.kind = Kind::Box, .euler = {0, 45, 0}, .size = {2, 2, 2}},
                    true},
        OverlapCase{"SphereMissesTheFaceOfATurnedBox",
                    {.kind = Kind::Sphere, .position = {1.2f, 0, 1.2f}, .radius = 0.3f},
                    {.kind = Kind::Box, .euler = {0, 45, 0}, .size = {2, 2, 2}},
                    false},
        OverlapCase{"SphereTouchesAStretchedBox",
                    {.kind = Kind::Sphere, .position = {2.1f, 0, 0}, .radius = 0.3f},
                    {.kind = Kind::Box, .scale = {4, 1, 1}},
                    true},
        OverlapCase{"ScaledSphereGrowsByItsLargestScale",
                    {.kind = Kind::Sphere, .scale = {1, 3, 1}, .radius = 0.5f},
                    {.kind = Kind::Box, .position = {1.8f, 0, 0}},
                    true},
        OverlapCase{"BoxTouchesATiltedBox",
                    {.kind = Kind::Box},
                    {.kind = Kind::Box, .position = {1.15f, 0, 0}, .euler = {0, 0, 45}},
                    true},
        // Edge on edge: only the cross product of the two edges tells these two apart.
        OverlapCase{"BoxesApartAlongAnEdgeAxis",
                    {.kind = Kind::Box, .euler = {0, 0, 45}},
                    {.kind = Kind::Box, .position = {0, 1.45f, 0}, .euler = {45, 0, 0}},
                    false},
        OverlapCase{"BoxesMeetEdgeOnEdge",
                    {.kind = Kind::Box, .euler = {0, 0, 45}},
                    {.kind = Kind::Box, .position = {0, 1.35f, 0}, .euler = {45, 0, 0}},
                    true},
        OverlapCase{"StandingCapsuleReachesDownToTheBox",
                    {.kind = Kind::Capsule, .position = {0, 1.6f, 0}, .radius = 0.25f},
                    {.kind = Kind::Box, .size = {2, 2, 2}},
                    true},
        OverlapCase{"StandingCapsuleAboveTheBox",
                    {.kind = Kind::Capsule, .position = {0, 2.1f, 0}, .radius = 0.25f},
                    {.kind = Kind::Box, .size = {2, 2, 2}},
                    false},
        OverlapCase{"LyingCapsuleOverhangsTheBoxEdge",
                    {.kind = Kind::Capsule, .position = {1.5f, 1.2f, 0}, .radius = 0.25f, .direction = 0},
                    {.kind = Kind::Box, .size = {2, 2, 2}},
                    true},
        OverlapCase{"CapsuleAlongZReachesTheBox",
                    {.kind = Kind::Capsule, .position = {0, 0, 1.9f}, .radius = 0.2f, .direction = 2},
                    {.kind = Kind::Box, .size = {2, 2, 2}},
                    true},
        OverlapCase{"CapsuleAlongXDoesNot",
                    {.kind = Kind::Capsule, .position = {0, 0, 1.9f}, .radius = 0.2f, .direction = 0},
                    {.kind = Kind::Box, .size = {2, 2, 2}},
                    false},
        OverlapCase{"TurnedCapsuleLiesAcrossTheBox",
                    {.kind = Kind::Capsule, .position = {0, 0, 1.9f}, .euler = {90, 0, 0}, .radius = 0.2f},
                    {.kind = Kind::Box, .size = {2, 2, 2}},
                    true},
        OverlapCase{"CapsuleHeightFollowsItsAxisScale",
                    {.kind = Kind::Capsule, .position = {0, 2.5f, 0}, .scale = {1, 2, 1}, .radius = 0.25f},
                    {.kind = Kind::Box, .size = {2, 2, 2}},
                    true},
        OverlapCase{"CrossedCapsulesTouch",
                    {.kind = Kind::Capsule, .radius = 0.25f, .direction = 0},
                    {.kind = Kind::Capsule, .position = {0, 0.45f, 0}, .radius = 0.25f, .direction = 2},
                    true},
        OverlapCase{"CrossedCapsulesApart",
                    {.kind = Kind::Capsule, .radius = 0.25f, .direction = 0},
                    {.kind = Kind::Capsule, .position = {0, 0.55f, 0}, .radius = 0.25f, .direction = 2},
                    false},
        OverlapCase{"SphereTouchesTheCapsuleEnd",
                    {.kind = Kind::Sphere, .position = {0, 1.4f, 0}, .radius = 0.5f},
                    {.kind = Kind::Capsule, .radius = 0.5f},
                    true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, ChildShapesFollowTheirParentsPose) {
    // Turned a quarter about y and doubled: the child's local +x lands on world -z.
    GameObject* road = GameObject::Create("road");
    road->transform()->SetPosition({0, 0, 5});
    road->transform()->SetEulerAngles({0, 90, 0});
    road->transform()->SetLocalScale({2, 2, 2});
    GameObject* block = MakeBox("block", {0, 0, 0}, {1, 1, 1}, Body::None, false, road->transform());
    block->transform()->SetLocalPosition({1, 0, 0});
    // Read before the first step, so the bounds must come from the transforms as they stand. The
    // child's offset of 1 doubles to 2 and points along -z, giving 5 - 2 = 3, and its size doubles
    // to 2.
    const Bounds b = block->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center().z, 3.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);

    // The block spans z 2 to 4 and x -1 to 1. The near ball reaches z = 1.8 + 0.3 = 2.1 and
    // touches it; the far ball stops at x = 1.5 - 0.3 = 1.2 and does not.
    MakeSphere("near", {0, 0, 1.8f}, 0.3f, Body::Kinematic, true);
    MakeSphere("far", {1.5f, 0, 3}, 0.3f, Body::Kinematic, true);
    Step();
    EXPECT_EQ(CountTold("block", "near"), 1);
    EXPECT_EQ(CountTold("block", "far"), 0);
}
