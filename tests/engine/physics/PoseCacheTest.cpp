// Physics keeps each collider's world pose until its transform or an ancestor changes: every
// way a pose can change must reach the next step and the next query.
#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

#include <functional>

using namespace physics_test;

namespace {

using PoseCache = PhysicsTest;

Collider* ColliderOf(GameObject* go) { return go->GetComponent<Collider>(); }

bool QueryFindsAt(const Vector3& point, const Collider* collider) {
    std::vector<Collider*> found;
    Physics::OverlapBounds({point - Vector3{0.1f, 0.1f, 0.1f}, point + Vector3{0.1f, 0.1f, 0.1f}}, found);
    return std::find(found.begin(), found.end(), collider) != found.end();
}

/// A box collider two levels down: grandparent at the origin, parent at (0, 0, 1), the box
/// at (0, 0, 1) below it, so at (0, 0, 2) in the world; `other` is an empty root at x = 20.
struct Tree {
    Transform* grandparent;
    Transform* parent;
    GameObject* box;
    Transform* other;
};

Tree MakeTree() {
    Tree tree;
    tree.grandparent = GameObject::Create("grandparent")->transform();
    tree.parent = GameObject::Create("parent", tree.grandparent)->transform();
    tree.parent->SetLocalPosition({0, 0, 1});
    tree.box = MakeBox("box", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::None, true, tree.parent);
    tree.box->transform()->SetLocalPosition({0, 0, 1});
    tree.other = GameObject::Create("other")->transform();
    tree.other->SetPosition({20, 0, 0});
    return tree;
}

struct PoseChange {
    const char* name;
    std::function<void(Tree&)> change;
    Vector3 expected;  // where the box is afterwards
};

}  // namespace

TEST_F(PoseCache, EveryChangeAboveOrAtAColliderReachesTheStepAndTheQueries) {
    const PoseChange cases[] = {
        {"grandparent moved", [](Tree& t) { t.grandparent->SetPosition({5, 0, 0}); }, {5, 0, 2}},
        {"grandparent turned", [](Tree& t) { t.grandparent->SetLocalEulerAngles({0, 90, 0}); }, {2, 0, 0}},
        {"grandparent scaled", [](Tree& t) { t.grandparent->SetLocalScale({3, 3, 3}); }, {0, 0, 6}},
        {"parent translated", [](Tree& t) { t.parent->Translate({0, 4, 0}); }, {0, 4, 2}},
        {"parent turned", [](Tree& t) { t.parent->Rotate({0, -90, 0}); }, {-1, 0, 1}},
        {"box moved", [](Tree& t) { t.box->transform()->SetLocalPosition({0, 0, -3}); }, {0, 0, -2}},
        {"box re-parented keeping its local pose",
         [](Tree& t) { t.box->transform()->SetParent(t.other, false); }, {20, 0, 1}},
        {"parent re-parented keeping its local pose", [](Tree& t) { t.parent->SetParent(t.other, false); },
         {20, 0, 2}},
        {"box made a root keeping its local pose",
         [](Tree& t) { t.box->transform()->SetParent(nullptr, false); }, {0, 0, 1}},
        {"box moved while inactive",
         [](Tree& t) {
             t.box->SetActive(false);
             Step();
             t.grandparent->SetPosition({0, 7, 0});
             t.box->SetActive(true);
         },
         {0, 7, 2}},
        {"box's collider moved while switched off",
         [](Tree& t) {
             ColliderOf(t.box)->SetEnabled(false);
             Step();
             t.parent->SetLocalPosition({0, -6, 1});
             ColliderOf(t.box)->SetEnabled(true);
         },
         {0, -6, 2}},
    };
    for (const PoseChange& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree = MakeTree();
        // Probes sit where the box will be; one step reads every pose before the change.
        GameObject* probe = MakeSphere("probe", c.expected, 0.1f, Body::Kinematic, true);
        Step();
        const Vector3 before{0, 0, 2};
        ASSERT_TRUE(QueryFindsAt(before, ColliderOf(tree.box)));
        Touches().clear();
        c.change(tree);
        EXPECT_TRUE(QueryFindsAt(c.expected, ColliderOf(tree.box))) << "the query sees the new pose";
        EXPECT_FALSE(QueryFindsAt(before, ColliderOf(tree.box))) << "and no longer the old one";
        Step();
        EXPECT_EQ(CountTold("probe", "box"), 1) << "the step meets it where it is now";
        Destroy(tree.grandparent->gameObject());
        Destroy(tree.other->gameObject());
        if (!tree.box->transform()->parent()) Destroy(tree.box);
        Destroy(probe);
        app.Advance(1);
    }
}

TEST_F(PoseCache, AnUnmovedColliderKeepsItsPlaceWhileOthersMove) {
    GameObject* block = MakeBox("block", {0, 0, 3}, {1, 1, 1}, Body::None, true);
    GameObject* bullet = MakeSphere("bullet", {0, 0, 0}, 0.1f, Body::Kinematic, true);
    Step();
    for (int i = 1; i <= 3; ++i) {
        bullet->transform()->Translate({0, 0, 1}, false);
        Step();
    }
    EXPECT_EQ(CountTold("bullet", "block"), 1);
    EXPECT_TRUE(QueryFindsAt({0, 0, 3}, ColliderOf(block)));
}

// A collider that stays put keeps the shape built for it, but game code may change its fields
// at any time: each change must reach the next query and step as surely as a move does.
TEST_F(PoseCache, AColliderThatStaysPutStillSeesItsFieldsChange) {
    struct FieldChange {
        const char* name;
        std::function<GameObject*()> make;  // at the origin, out of reach of the probe
        std::function<void(GameObject&)> change;  // brings it to the probe at (0, 0, 2)
    };
    const FieldChange cases[] = {
        {"box grows", [] { return MakeBox("it", {0, 0, 0}, {1, 1, 1}, Body::None, true); },
         [](GameObject& go) { go.GetComponent<BoxCollider>()->SetSize({1, 1, 4.5f}); }},
        {"box's centre moves", [] { return MakeBox("it", {0, 0, 0}, {1, 1, 1}, Body::None, true); },
         [](GameObject& go) { go.GetComponent<BoxCollider>()->SetCenter({0, 0, 2}); }},
        {"sphere grows", [] { return MakeSphere("it", {0, 0, 0}, 0.5f, Body::None, true); },
         [](GameObject& go) { go.GetComponent<SphereCollider>()->SetRadius(2.2f); }},
        {"capsule turns along z", [] { return MakeCapsule("it", {0, 0, 0}, 0.3f, 4.5f, 1, Body::None, true); },
         [](GameObject& go) { go.GetComponent<CapsuleCollider>()->SetDirection(2); }},
    };
    for (const FieldChange& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* it = c.make();
        GameObject* probe = MakeSphere("probe", {0, 0, 2}, 0.1f, Body::Kinematic, true);
        Step();
        Step();
        Touches().clear();
        ASSERT_FALSE(QueryFindsAt({0, 0, 2}, ColliderOf(it)));
        c.change(*it);
        EXPECT_TRUE(QueryFindsAt({0, 0, 2}, ColliderOf(it))) << "the query sees the new shape";
        Step();
        EXPECT_EQ(CountTold("probe", "it"), 1) << "the step meets the new shape";
        Destroy(it);
        Destroy(probe);
        app.Advance(1);
    }
}
