// A step re-reads only the colliders that changed and keeps everything else where the
// broadphase last put it. Every way a collider can change while the road around it stands
// still must reach the pairs, the events and the queries, exactly as a full re-read would.
#include "PhysicsTestScene.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include <cctype>
#include <functional>
#include <string>

using namespace physics_test;

namespace {

constexpr int kSilentLayer = 5;  // ignores layer 0

/// A kinematic trigger probe at the origin, a static solid wall 10 m down the road under a
/// holder, and thirty still road pieces beside them.
struct Scene {
    GameObject* probe;
    GameObject* holder;
    GameObject* wall;
};

// The layer rule is set again for each scene because one case below lifts it. The road keeps clear
// of the probe: the pieces begin at x = 2.5 and the long one ends at x = -2.5, while the probe
// reaches only 0.5 either way, so any touch it is told of comes from the wall.
Scene MakeScene() {
    Physics::IgnoreLayerCollision(0, kSilentLayer);
    for (int i = 0; i < 30; ++i) MakeBox("piece", {3, 0, static_cast<float>(i * 2)}, {1, 1, 1.5f}, Body::None);
    MakeBox("long piece", {-3, 0, 20}, {1, 1, 60}, Body::None);
    Scene s;
    s.probe = MakeSphere("probe", {0, 0, 0}, 0.5f, Body::Kinematic, true);
    s.holder = GameObject::Create("holder");
    s.wall = MakeBox("wall", {0, 0, 10}, {1, 1, 1}, Body::None, false, s.holder->transform());
    return s;
}

void OntoProbe(Scene& s) { s.wall->transform()->SetPosition({0, 0, 0}); }

// Compares the two lists element by element, so the finders must agree on the order of the pairs
// as well as on which pairs exist.
void ExpectSweepMatchesAllPairs() {
    std::vector<PhysicsWorld::ColliderPair> sweep, all;
    PhysicsWorld::Current().FindCandidatePairs(PhysicsWorld::PairFinder::SweepAndPrune, sweep);
    PhysicsWorld::Current().FindCandidatePairs(PhysicsWorld::PairFinder::AllPairs, all);
    EXPECT_TRUE(sweep == all) << "sweep found " << sweep.size() << " pairs, all-pairs " << all.size();
}

// Only compares the pointer and never reads through `wall`, so a null wall is a valid argument and
// simply is not found.
bool QueryFinds(const GameObject* wall) {
    std::vector<Collider*> found;
    Physics::OverlapBounds({{-0.6f, -0.6f, -0.6f}, {0.6f, 0.6f, 0.6f}}, found);
    for (Collider* c : found)
        if (c->gameObject() == wall) return true;
    return false;
}

struct Change {
    const char* name;
    std::function<void(Scene&, Application&)> apply;  // may step in between
    // Staying in contact adds nothing to this count; a wall that leaves the probe and returns
    // counts 2.
    int touches;                                      // OnTriggerEnter told to the probe by the wall, in all
    bool queried;                                     // whether a query at the probe finds the wall afterwards
};

const Change kChanges[] = {
    {"static wall moved by code", [](Scene& s, Application&) { OntoProbe(s); }, 1, true},
    {"its holder moved",
     [](Scene& s, Application&) {
         // The wall sits 10 m ahead of its holder, so this puts it at z = 0 without a write to its
         // own transform.
         s.holder->transform()->SetPosition({0, 0, -10});
     },
     1, true},
    {"teleported down the road, then onto the probe",
     [](Scene& s, Application&) {
         // Far past the last road piece, which ends at z = 58.75. The step in between makes
         // physics take in that distant place before the wall comes back.
         s.wall->transform()->SetPosition({0, 0, 400});
         Step();
         OntoProbe(s);
     },
     1, true},
    {"grown to reach the probe",
     [](Scene& s, Application&) {
         // Centred on z = 10, a length of 21 spans z = -0.5 to 20.5 and so covers the probe.
         s.wall->GetComponent<BoxCollider>()->SetSize({1, 1, 21});
     },
     1, true},
    {"scaled to reach the probe",
     [](Scene& s, Application&) {
         // The same span as in the case above, but reached through the transform while the
         // collider's own size stays 1.
         s.wall->transform()->SetLocalScale({1, 1, 21});
     },
     1, true},
    {"scaled to nothing on the probe and back",
     [](Scene& s, Application&) {
         OntoProbe(s);
         Step();
         // The contact has to end in the step after this, or the return to full size would bring
         // no second enter.
         s.wall->transform()->SetLocalScale({0, 0, 0});
         Step();
         s.wall->transform()->SetLocalScale({1, 1, 1});
     },
     2, true},
    {"on a silenced layer, then back on the road's",
     [](Scene& s, Application&) {
         s.wall->SetLayer(kSilentLayer);
         OntoProbe(s);
         Step();
         // Checked halfway, because a touch told too early would still add up to the expected
         // total of 1.
         EXPECT_EQ(CountTold("probe", "wall"), 0);
         s.wall->SetLayer(0);
     },
     1, true},
    {"the layer table changed under it",
     [](Scene& s, Application&) {
         s.wall->SetLayer(kSilentLayer);
         OntoProbe(s);
         Step();
         // Only the table changes here: the wall already stands on the probe and neither object is
         // written to.
         Physics::IgnoreLayerCollision(0, kSilentLayer, false);
     },
     1, true},
    {"disabled and enabled on the probe",
     [](Scene& s, Application&) {
         OntoProbe(s);
         Step();
         s.wall->GetComponent<BoxCollider>()->SetEnabled(false);
         // Lets the contact end while the collider is off; without this step the two switches
         // would fall between steps and no second enter could be expected.
         Step();
         s.wall->GetComponent<BoxCollider>()->SetEnabled(true);
     },
     2, true},
    {"deactivated on the probe",
     [](Scene& s, Application&) {
         OntoProbe(s);
         Step();
         s.wall->SetActive(false);
     },
     1, false},
    {"destroyed on the probe",
     [](Scene& s, Application& app) {
         OntoProbe(s);
         Step();
         Destroy(s.wall);
         EXPECT_FALSE(QueryFinds(s.wall)) << "a collider being destroyed is out of the queries at once";
         app.world().FlushDestroyed();
         // The flush has destroyed the object, so the test body must look for null instead of a
         // dangling pointer.
         s.wall = nullptr;
     },
     1, false},
    {"the probe switched to solid and back",
     [](Scene& s, Application&) {
         OntoProbe(s);
         Step();
         // A kinematic solid and a static solid do not meet, so the contact ends here and becoming
         // a trigger again gives the second enter.
         s.probe->GetComponent<Collider>()->SetTrigger(false);
         Step();
         s.probe->GetComponent<Collider>()->SetTrigger(true);
     },
     2, true},
    {"a second collider on its object taken off first",
     [](Scene& s, Application& app) {
         auto* extra = s.wall->AddComponent<SphereCollider>();
         // Puts the extra sphere 50 m from the box along z, so that the box alone can touch the
         // probe.
         extra->SetCenter({0, 0, 50});
         Step();
         Destroy(extra);
         app.world().FlushDestroyed();
         OntoProbe(s);
     },
     1, true},
    {"a second collider on its object taken off while it stands on the probe",
     [](Scene& s, Application& app) {
         OntoProbe(s);
         auto* extra = s.wall->AddComponent<SphereCollider>();
         extra->SetCenter({0, 0, 50});
         Step();
         Destroy(extra);
         // Steps while the extra collider is destroyed but not yet flushed. The box's contact must
         // last through both, or a repeated enter would make the count 2.
         Step();
         app.world().FlushDestroyed();
     },
     1, true},
};

class IncrementalSync : public PhysicsTest, public ::testing::WithParamInterface<Change> {};

}  // namespace

TEST_P(IncrementalSync, EveryChangeOfAStillColliderReachesPairsEventsAndQueries) {
    const Change& c = GetParam();
    Scene s = MakeScene();
    Step(5);  // everything read and settled
    ASSERT_EQ(CountTold("probe"), 0);
    c.apply(s, app);
    // The second step would expose an enter told twice for a contact that merely continues.
    Step(2);
    ExpectSweepMatchesAllPairs();
    EXPECT_EQ(CountTold("probe", "wall"), c.touches);
    EXPECT_EQ(QueryFinds(s.wall), c.queried);
}

// Test names may hold no spaces or punctuation, so "its holder moved" becomes "itsholdermoved".
// Two cases must therefore differ in their letters or digits.
INSTANTIATE_TEST_SUITE_P(Changes, IncrementalSync, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

using BodyChange = PhysicsTest;

// The wall's top is at y = 0.5 and the crate's bottom at 0.49, so they overlap by 0.01 from the
// start. Only the change of body kind can produce the touch.
TEST_F(BodyChange, AKinematicBodyMadeDynamicMeetsTheStillWallItRestsOn) {
    GameObject* wall = MakeBox("wall", {0, 0, 0}, {4, 1, 4}, Body::None);
    GameObject* crate = MakeBox("crate", {0, 0.99f, 0}, {1, 1, 1}, Body::Kinematic);
    Step(5);
    EXPECT_EQ(CountTold("crate", "wall"), 0) << "two solids without a dynamic body never meet";
    crate->GetComponent<Rigidbody>()->isKinematic = false;
    Step(2);
    EXPECT_EQ(CountTold("crate", "wall"), 1);
    ExpectSweepMatchesAllPairs();
    (void)wall;
}

// A collider still holding its body's old slot would seem to share a body with `other`, and the
// pair would be dropped.
TEST_F(BodyChange, AColliderWhoseBodyCameBackInAnotherSlotMeetsTheBodyNowInTheOldOne) {
    GameObject* probe = MakeSphere("probe", {0, 0, 0}, 0.5f, Body::Kinematic, true);
    Step(2);
    auto* body = probe->GetComponent<Rigidbody>();
    body->SetEnabled(false);
    Step();
    // Takes the slot the probe's body left; the probe's body comes back in a new one.
    GameObject* other = MakeSphere("other", {0, 0, 50}, 0.5f, Body::Kinematic);
    body->SetEnabled(true);
    Step();
    // The centres are now 0.5 apart and the radii add up to 1, so the spheres overlap.
    other->transform()->SetPosition({0, 0, 0.5f});
    Step(2);
    EXPECT_EQ(CountTold("probe", "other"), 1) << "two colliders of different bodies, one a trigger, meet";
    ExpectSweepMatchesAllPairs();
}
