/*
 * Checks the Transform hierarchy: how local position, rotation and scale combine into world poses,
 * what reparenting keeps, and how sibling order and change stamps behave. A test builds a small
 * tree, changes a node and compares what the nodes report with values worked out by hand or with a
 * matrix composed anew from the local poses. Because world poses are remembered between reads,
 * some tests read a pose before changing it, so that a stale answer would show. In those tests the
 * order of reads and changes matters as much as the values.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// Compares each axis with an absolute tolerance of 1e-4, since turning by 90 degrees in floats
// leaves tiny remainders where the exact answer is 0.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
// No test here names app; it is a member so that an Application exists around each
// GameObject::Create.
struct TransformTest : ::testing::Test {
    Application app;
};
}  // namespace

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    auto* parent = GameObject::Create("p")->transform();
    auto* child = GameObject::Create("c", parent)->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(math::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // The child's (0,0,1) is scaled to (0,0,2), turned 90 degrees about y to (2,0,0), then moved
    // by the parent's 10 along x.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    // Setting a world position solves for the local one: less the parent's position it is (0,0,4),
    // turned back it is (-4,0,0), and divided by the scale of 2 it is (-2,0,0).
    child->SetPosition({10, 0, 4});
    ExpectNear(child->localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->SetPosition({1, 2, 3});
    b->SetPosition({5, 0, 0});
    a->SetParent(b, true);
    ExpectNear(a->position(), {1, 2, 3});
    // Keeping the world pose rewrites the local one: (1,2,3) less the parent's (5,0,0). Leaving
    // with false below keeps these local numbers, which then become the world position.
    ExpectNear(a->localPosition(), {-4, 2, 3});
    a->SetParent(nullptr, false);
    ExpectNear(a->position(), {-4, 2, 3});
}

// World poses are remembered between questions: every way a pose can change must reach the
// whole subtree, including the nodes read before the change and nodes two levels down.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveIt) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    auto* other = GameObject::Create("other")->transform();
    leaf->SetLocalPosition({0, 0, 1});
    other->SetLocalPosition({0, 5, 0});
    struct Case {
        const char* change;
        void (*apply)(Transform& root, Transform& mid, Transform& leaf, Transform& other);
        Vector3 leafPosition;
    };
    // The cases build on each other and must stay in this order. After the root moves to x 3,
    // turning mid swings the leaf from z to x, giving 3 + 1 = 4; doubling the root's scale then
    // gives 3 + 2 = 5; a further quarter turn points the leaf along negative z, giving (3,0,-2).
    const Case cases[] = {
        {"root moves", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition({3, 0, 0}); }, {3, 0, 1}},
        {"mid turns", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalEulerAngles({0, 90, 0}); }, {4, 0, 0}},
        {"root grows", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale({2, 2, 2}); }, {5, 0, 0}},
        {"mid rotates on", [](Transform&, Transform& m, Transform&, Transform&) { m.Rotate({0, 90, 0}); }, {3, 0, -2}},
        {"mid changes parent, keeping its local pose",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }, {0, 5, -1}},
        {"other moves the world way", [](Transform&, Transform&, Transform&, Transform& o) { o.SetPosition({1, 1, 1}); }, {1, 1, 0}},
        {"mid leaves for the top, keeping its world pose",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, true); }, {1, 1, 0}},
        {"other moves again, no longer above", [](Transform&, Transform&, Transform&, Transform& o) { o.SetPosition({9, 9, 9}); }, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        (void)leaf->position();  // remember the pose before the change
        c.apply(*root, *mid, *leaf, *other);
        ExpectNear(leaf->position(), c.leafPosition);
        ExpectNear(leaf->TransformPoint({0, 0, 0}), c.leafPosition);
        // glm stores matrices by column, so index 3 is the translation. The same place is thus
        // asked for in three ways, as position, as mapped origin and as matrix.
        ExpectNear(Vector3(leaf->localToWorldMatrix()[3]), c.leafPosition);
    }
}

// A node's own rotation-and-scale map is composed only when something asks for it (a point
// mapped, the matrix), while its position comes from its parent's map. Whichever question comes
// first after a change, every answer must match the chain composed from scratch.
TEST_F(TransformTest, EveryQuestionOrderSeesTheSameWorldMap) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    root->SetLocalPosition({1, 2, 3});
    mid->SetLocalEulerAngles({0, 30, 0});
    mid->SetLocalScale({1, 2, 1});
    leaf->SetLocalPosition({0, 1, 2});
    leaf->SetLocalEulerAngles({45, 0, 0});
    leaf->SetLocalScale({3, 1, 1});
    // Builds the reference from local poses alone, so no remembered world value can leak into it.
    // It walks upward from the node, which is why each ancestor's matrix is multiplied on the
    // left.
    const auto fromScratch = [](const Transform* t) {
        glm::mat4 m(1.0f);
        for (; t; t = t->parent()) {
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                                    glm::scale(glm::mat4(1.0f), t->localScale());
            m = local * m;
        }
        return m;
    };
    const Vector3 point{0.5f, -1, 2};
    const auto expectMatches = [&] {
        const glm::mat4 expected = fromScratch(leaf);
        ExpectNear(leaf->position(), Vector3(expected[3]));
        ExpectNear(leaf->TransformPoint(point), Vector3(expected * glm::vec4(point, 1)));
        // Columns 0 to 2 are the mapped axes and column 3 is the position; the conversion to
        // Vector3 drops the fourth component.
        for (int column = 0; column < 4; ++column) ExpectNear(Vector3(leaf->localToWorldMatrix()[column]), Vector3(expected[column]));
    };
    // Only positions read, then the map asked for after changes above and on the node itself.
    (void)leaf->position();
    // Changes a node above the leaf after the leaf's position was read, so the remembered position
    // has to be given up.
    mid->SetLocalEulerAngles({0, 60, 10});
    (void)leaf->position();
    // The leaf's own scale leaves its position where it was but changes its map. The position just
    // read stays right while a map kept from earlier would not.
    leaf->SetLocalScale({1, 1, 4});
    expectMatches();
    // The map read, then a change above, then only a position, then the map again.
    root->SetLocalScale({2, 1, 1});
    (void)leaf->position();
    // The first question inside is the position, already fresh from the read above; the point and
    // the matrix must still pick up the root's new scale.
    expectMatches();
    // Nothing is read between this turn and the check, so here the position itself is the first
    // question after a change.
    root->Rotate({0, 0, 90});
    expectMatches();
}

// A parent stretched along one axis bends a turned child's frame: the world map of the chain is
// an exact affine map, not the product of rotations and scales.
TEST_F(TransformTest, StretchedParentMapsATurnedChildExactly) {
    auto* parent = GameObject::Create("p")->transform();
    auto* child = GameObject::Create("c", parent)->transform();
    auto* grandchild = GameObject::Create("g", child)->transform();
    parent->SetLocalScale({2, 1, 1});
    child->SetLocalEulerAngles({0, 90, 0});
    grandchild->SetLocalPosition({0, 0, 1});
    // The child's forward (0,0,1) points along the parent's x, which is stretched twice.
    ExpectNear(grandchild->position(), {2, 0, 0});
    // The child's x axis turns to the parent's negative z, which is not stretched, so the length
    // stays 1.
    ExpectNear(child->TransformPoint({1, 0, 0}), {0, 0, -1});
    // The way back must undo the stretch as well: x 2 divided by the scale of 2 is 1.
    ExpectNear(parent->InverseTransformPoint(grandchild->position()), {1, 0, 0});
}

TEST_F(TransformTest, LookAtAndTranslate) {
    auto* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3{-3, 0, 0});
    ExpectNear(t->forward(), {-1, 0, 0});
    // Translate moves along the node's own axes by default. Its forward is negative x after
    // LookAt, so 2 along z becomes (-2,0,0); passing false below uses the world's z instead.
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {-2, 0, 0});
    t->Translate({0, 0, 2}, false);
    ExpectNear(t->position(), {-2, 0, 2});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The angles must come back in the form given, so 270 and 350 may not return as -90 and -10,
    // although those describe the same turns.
    for (Vector3 e : {Vector3{0, 0, 0}, Vector3{30, 45, 60}, Vector3{0, 270, 0}, Vector3{350, 10, 5}}) {
        const Vector3 back = math::EulerAngles(math::Euler(e));
        ExpectNear(back, e);
    }
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    auto* p = GameObject::Create("p")->transform();
    auto* a = GameObject::Create("a", p)->transform();
    auto* b = GameObject::Create("b", p)->transform();
    auto* c = GameObject::Create("c", p)->transform();
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    // The order goes from a, b, c to c, a, b and then to c, b, a, which leaves b in the middle
    // without having been moved itself.
    EXPECT_EQ(b->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b", a)->transform();
    // Accepting this would close a loop in which a walk up the parents never ends. The refusal
    // must leave both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, MovedSinceSeesChangesOfItselfAndItsAncestorsOnly) {
    auto* root = GameObject::Create("root")->transform();
    auto* child = GameObject::Create("child", root)->transform();
    auto* sibling = GameObject::Create("sibling", root)->transform();
    auto* elsewhere = GameObject::Create("elsewhere")->transform();
    // A stamp is a reading of the clock shared by all transforms, and MovedSince asks whether a
    // node's world pose changed after that reading. It is taken anew before each group below so
    // that earlier changes no longer count.
    auto stampNow = [] { return Transform::ChangeClock(); };

    std::uint64_t stamp = stampNow();
    EXPECT_FALSE(child->MovedSince(stamp));
    sibling->SetLocalPosition({1, 0, 0});
    elsewhere->SetLocalScale({2, 2, 2});
    EXPECT_FALSE(child->MovedSince(stamp)) << "a sibling's or a stranger's change is not its own";
    EXPECT_TRUE(sibling->MovedSince(stamp));

    stamp = stampNow();
    root->SetLocalRotation(math::Euler(0, 30, 0));
    EXPECT_TRUE(child->MovedSince(stamp)) << "a parent's change moves the child";
    EXPECT_FALSE(elsewhere->MovedSince(stamp));

    // The child changes parent with its local values kept, so the move must be noticed through the
    // new parent link and not through a local setter.
    stamp = stampNow();
    child->SetParent(elsewhere, false);
    EXPECT_TRUE(child->MovedSince(stamp)) << "a new parent is a new pose";
    stamp = stampNow();
    root->SetLocalPosition({5, 0, 0});
    EXPECT_FALSE(child->MovedSince(stamp)) << "its old parent no longer moves it";
    elsewhere->Translate({0, 1, 0});
    EXPECT_TRUE(child->MovedSince(stamp));

    stamp = stampNow();
    child->SetLocalPosition(child->localPosition());
    child->SetLocalRotation(child->localRotation());
    // The child was never turned, so its angles are zero and multiplying them by 0 gives the
    // rotation it already has.
    child->SetLocalEulerAngles(child->localEulerAngles() * 0.0f);
    child->SetLocalEulerAngles({0, 0, 0});
    elsewhere->SetLocalScale(elsewhere->localScale());
    EXPECT_FALSE(child->MovedSince(stamp)) << "setting the value a transform holds is no change";
}
