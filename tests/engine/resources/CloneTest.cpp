/*
 * Checks copying a live object tree with Instantiate. The fixture loads a prefab, points a few of
 * its references at an object outside the tree, and the tests then copy the tree and compare the
 * two. They cover where references end up, which values and switches carry over, when Awake runs
 * in the copy, and what happens to a component that can't be copied or to a null source.
 */
#include "TestAssetRoot.h"
#include "TestComponents.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace fixtures;

namespace {

// Members are built in the order declared, so the application exists before the asset root, and
// both before SetUp loads the prefab.
struct CloneTest : ::testing::Test {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};
    GameObject* original = nullptr;
    GameObject* outside = nullptr;

    // Three references are made to leave the tree: byRoot, an extra fourth chain entry and the
    // anchor of the second cue. The log is cleared last because instantiating the original already
    // ran its probe's Awake.
    void SetUp() override {
        original = Instantiate(Resources::Load<Prefab>("Prefabs/AllFields"));
        outside = GameObject::Create("Outside");
        auto* f = original->GetComponent<TestAllFields>();
        f->byRoot = outside;
        f->chain.push_back(outside->transform());
        f->cues[1].anchor = outside->transform();
        TestAwakeProbe::Log().clear();
    }

    // Gives null for a path that isn't found, so a test can assert on the result before using it.
    static GameObject* Child(GameObject* object, std::string_view path) {
        Transform* t = object->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

}  // namespace

TEST_F(CloneTest, ReferencesIntoTheTreeMoveToTheCopyAndOthersStay) {
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    auto* f = copy->GetComponent<TestAllFields>();
    ASSERT_NE(f, nullptr);
    GameObject* body = Child(copy, "Body");
    GameObject* head = Child(copy, "Body/Head");
    GameObject* gun = Child(copy, "Gun");
    ASSERT_TRUE(body && head && gun);

    EXPECT_EQ(f->self.Get(), copy);
    EXPECT_EQ(f->sibling.Get(), gun);
    EXPECT_EQ(f->head.Get(), head->transform());
    EXPECT_EQ(f->marker.Get(), gun->GetComponent<TestMarker>());
    EXPECT_EQ(f->derivedMarker.Get(), head->GetComponent<TestSpecialMarker>());
    ASSERT_EQ(f->chain.size(), 4u);
    EXPECT_EQ(f->chain[0].Get(), body->transform());
    EXPECT_EQ(f->chain[2].Get(), copy->transform());
    EXPECT_EQ(f->cues[0].anchor.Get(), head->transform());
    // Outside the copied tree: kept as they were.
    EXPECT_EQ(f->byRoot.Get(), outside);
    EXPECT_EQ(f->chain[3].Get(), outside->transform());
    EXPECT_EQ(f->cues[1].anchor.Get(), outside->transform());
    // This reference sits on a component deep in the tree and points into another branch, so
    // remapping has to reach beyond the root's own fields.
    EXPECT_EQ(Child(copy, "Body/Head")->GetComponent<TestAwakeProbe>()->other.Get(), gun->GetComponent<TestMarker>());
}

TEST_F(CloneTest, CopiesValuesNodeDataAndSwitches) {
    auto* source = original->GetComponent<TestAllFields>();
    // These values are changed on the live object after loading, so a copy made from the prefab
    // instead of the object would fail here.
    source->count = 99;
    source->SetSecret(7);
    original->transform()->SetLocalPosition({4, 5, 6});
    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = Instantiate(original, parent->transform());

    auto* f = copy->GetComponent<TestAllFields>();
    EXPECT_EQ(f->count, 99);
    EXPECT_EQ(f->secret(), 7);
    EXPECT_EQ(f->label, source->label);
    EXPECT_EQ(f->mood, Mood::Angry);
    EXPECT_EQ(f->turn, source->turn);
    EXPECT_EQ(f->numbers, source->numbers);
    EXPECT_EQ(f->switches, source->switches);
    EXPECT_EQ(f->level(), 3);
    EXPECT_EQ(f->sprite, source->sprite);  // assets are shared, not copied
    EXPECT_EQ(f->cues[0].clip, source->cues[0].clip);

    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->tag(), "Role");
    EXPECT_EQ(copy->layer(), original->layer());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(4, 5, 6));
    // Two unit quaternions with a dot product of 1 describe the same rotation; the tolerance
    // absorbs rounding.
    EXPECT_NEAR(glm::dot(copy->transform()->localRotation(), original->transform()->localRotation()), 1.0f, 1e-6f);
    EXPECT_EQ(copy->transform()->localScale(), original->transform()->localScale());
    EXPECT_FALSE(Child(copy, "Gun")->activeSelf());
    std::vector<TestMarker*> markers;
    copy->GetComponents(markers);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers[0]->enabled());
    // The cast fails if the copy got a plain Transform in place of the original's derived type.
    auto* rect = dynamic_cast<TestRect*>(Child(copy, "Panel")->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, Vector2(200, 80));
}

TEST_F(CloneTest, AwakeSeesCopiedFieldsAndAnInactiveTemplateStaysAsleep) {
    // The original's Awake has already run, so setting 31 now can't change what it saw. The copy's
    // probe can report 31 only if the field was copied before its own Awake.
    Child(original, "Body/Head")->GetComponent<TestAwakeProbe>()->value = 31;
    GameObject* copy = Instantiate(original, Vector3{0, 0, 50}, math::Identity());
    auto* probe = Child(copy, "Body/Head")->GetComponent<TestAwakeProbe>();
    EXPECT_EQ(probe->seenValue, 31);
    // Awake read the id through a reference to the copied gun's marker, so that marker's fields
    // were filled in by then too.
    EXPECT_EQ(probe->seenOtherId, 1);
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 0, 50));
    EXPECT_EQ(TestAwakeProbe::Log(), (std::vector<std::string>{"Head.Awake", "Head.OnEnable"}));

    // Pools keep their templates inactive: copies start inactive and wake when activated.
    TestAwakeProbe::Log().clear();
    original->SetActive(false);
    GameObject* pooled = Instantiate(original);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_TRUE(TestAwakeProbe::Log().empty());
    pooled->SetActive(true);
    EXPECT_EQ(TestAwakeProbe::Log(), (std::vector<std::string>{"Head.Awake", "Head.OnEnable"}));
}

TEST_F(CloneTest, UnregisteredComponentsAreLeftOutWithAnError) {
    original->AddComponent<Unregistered>();
    // Capturing starts after the component is added, so the single error counted below comes from
    // the copy.
    LogCapture log;
    GameObject* copy = Instantiate(original);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_NE(copy->GetComponent<TestAllFields>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate: a component of \"/Root\" (fixtures::Unregistered) is not registered "
                                              "and is left out of the copy"));

    log.Clear();
    // The cast gives the null a type, which selects the overload that copies an object.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate: the object to copy is null"));
}
