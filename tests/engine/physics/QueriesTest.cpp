/*
 * Checks raycasts and overlap queries against small hand-placed scenes whose answers follow from
 * the sizes given. Each test asks Physics directly and compares the collider, distance or count
 * that comes back. The raycast tests never step the world, so a query must find colliders that no
 * step has seen yet. The overlap tests do step and then move, relayer or deactivate objects, so an
 * answer left over from the step would show.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

using namespace physics_test;

namespace {

using Queries = PhysicsTest;

Collider* ColliderOf(GameObject* go) { return go->GetComponent<Collider>(); }

}  // namespace

TEST_F(Queries, RaycastFindsTheNearestSurface) {
    MakeBox("far", {0, 0, 10}, {1, 1, 1}, Body::None);
    GameObject* near = MakeBox("near", {0, 0, 5}, {2, 2, 2}, Body::Kinematic);
    RaycastHit hit;
    // The direction has length 2, yet the distance must be in world units: the near box's front
    // face is at 5 - 1 = 4, where an unnormalised ray would report 2.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(hit.collider, ColliderOf(near));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), near->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), near->transform());

    // hit still holds the near box from the ray above, so the null check below shows that a miss
    // clears it.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 3.9f, hit)) << "beyond maxDistance";
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(Queries, RaycastSeesTurnedBoxesCapsulesAndSpheres) {
    // Unturned, the box would be met at 5 - 1 = 4; turned, its edge comes forward to 5 - 1.414 =
    // 3.586.
    MakeBox("turned", {0, 0, 5}, {2, 2, 2}, Body::None)->transform()->SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-3f) << "the corner points at the ray";
    // The ray meets the edge where two faces join, so the normal of either face will do and the
    // sign of x is left open.
    EXPECT_NEAR(std::abs(hit.normal.x), std::sqrt(0.5f), 1e-3f);

    MakeCapsule("limb", {3, 0, 0}, 0.5f, 3, 0, Body::None);
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, 100, hit));
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f) << "the tip of the round end, height / 2 from the centre";

    MakeSphere("ball", {-3, 0, 0}, 1, Body::None);
    ASSERT_TRUE(Physics::Raycast({-3, 0, -5}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(Queries, RaycastFiltersByLayerTriggerAndStartingInside) {
    GameObject* trigger = MakeBox("trigger", {0, 0, 2}, {1, 1, 1}, Body::None, true);
    GameObject* other = MakeBox("otherLayer", {0, 0, 4}, {1, 1, 1}, Body::None);
    GameObject* wall = MakeBox("wall", {0, 0, 6}, {1, 1, 1}, Body::None);
    other->SetLayer(3);
    MakeBox("around", {0, 0, 0}, {1, 1, 1}, Body::None);  // the ray starts inside it
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, ColliderOf(trigger));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, Physics::AllLayers, false));
    EXPECT_EQ(hit.collider, ColliderOf(other));
    // The mask has one bit per layer: clearing bit 3 drops the box on layer 3 and lets the ray
    // reach the wall behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, ~(1 << 3), false));
    EXPECT_EQ(hit.collider, ColliderOf(wall));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100, hit)) << "no direction, no hit";
}

TEST_F(Queries, OverlapSphereListsWhatItTouchesWhereItIsNow) {
    GameObject* zombie = MakeCapsule("zombie", {10, 1, 0}, 0.4f, 2, 1, Body::Kinematic);
    GameObject* money = MakeBox("money", {0, 0, 1.2f}, {0.4f, 0.4f, 0.4f}, Body::None, true);
    MakeSphere("away", {0, 0, 5}, 0.5f, Body::None);
    Step();
    // The capsule's surface is now 1.2 - 0.4 = 0.8 from the origin, within the query's radius of
    // 1.
    zombie->transform()->SetPosition({1.2f, 0, 0});  // moved after the step: still seen
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found), 2);
    EXPECT_NE(std::find(found.begin(), found.end(), ColliderOf(zombie)), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), ColliderOf(money)), found.end());

    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, Physics::AllLayers, false), 1);
    EXPECT_EQ(found.front(), ColliderOf(zombie));
    zombie->SetLayer(5);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, 1 << 5), 1);
    zombie->SetActive(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, 1 << 5), 0) << "inactive objects have no colliders";
}

TEST_F(Queries, OverlapBoundsUsesEachCollidersExactBoundsWhereItIsNow) {
    // The box spans z 1.5..2.5; physics keeps a small margin around it for contacts, which the
    // query must not report.
    GameObject* block = MakeBox("block", {0, 0, 2}, {1, 1, 1}, Body::None);
    GameObject* coin = MakeSphere("coin", {0, 0, 6}, 0.25f, Body::None, true);
    Step();
    std::vector<Collider*> found;
    // The block ends at 2.5 and the coin starts at 6 - 0.25 = 5.75, so the range misses them by
    // 0.01 and 0.05.
    EXPECT_EQ(Physics::OverlapBounds({{-1, -1, 2.51f}, {1, 1, 5.7f}}, found), 0) << "just clear of both";
    EXPECT_EQ(Physics::OverlapBounds({{-1, -1, 2.5f}, {1, 1, 2.6f}}, found), 1) << "touching counts";
    EXPECT_EQ(found.front(), ColliderOf(block));
    EXPECT_FLOAT_EQ(found.front()->bounds().max.z, 2.5f);

    coin->transform()->SetPosition({0, 0, 4});  // moved after the step: still seen
    EXPECT_EQ(Physics::OverlapBounds({{-1, -1, 2.51f}, {1, 1, 5.7f}}, found), 1);
    // found last held the block, so the coin in front means that the query refills the list
    // instead of appending to it.
    EXPECT_EQ(found.front(), ColliderOf(coin));
    EXPECT_EQ(Physics::OverlapBounds({{-1, -1, 2.51f}, {1, 1, 5.7f}}, found, Physics::AllLayers, false), 0)
        << "the coin is a trigger";
    block->SetLayer(4);
    EXPECT_EQ(Physics::OverlapBounds({{-9, -9, -9}, {9, 9, 9}}, found, 1 << 4), 1);
    EXPECT_EQ(found.front(), ColliderOf(block));
}
