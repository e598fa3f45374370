/*
 * Loads prefab files from the fixture folder, instantiates them and compares the resulting objects
 * with what the files describe. Problems come out in two stages: loading parses and checks a file
 * and logs what is wrong, while instantiating builds the nodes, binds fields and references, and
 * only then lets components wake. That is why tests that look at errors open a LogCapture before
 * the load. The tests cover plain fields, node data, wake order, nesting with overrides, broken
 * files, unparsable text and prefabs that refer back to themselves.
 */
#include "TestAssetRoot.h"
#include "TestComponents.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace fixtures;

namespace {

// Each test gets a fresh Application and asset root. Members are destroyed in reverse order, so
// the asset root goes away while the Application still exists.
struct PrefabTest : ::testing::Test {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};

    // The probe log is static and outlives a test, so entries from an earlier one would break the
    // exact comparisons below.
    void SetUp() override { TestAwakeProbe::Log().clear(); }

    // Gives null when no node lies at the path, so a caller that dereferences the result directly
    // counts on the node being there.
    static GameObject* Child(GameObject* object, std::string_view path) {
        Transform* t = object->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

// Joins the captured lines of every level, so that a failed count shows what was actually logged.
std::string AllLines(const LogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines()) all += line.text + "\n";
    return all;
}

// Rotations and composed transforms leave small rounding errors, so vectors that pass through them
// are compared within 1e-4 per axis.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

TEST_F(PrefabTest, SetsEveryKindOfField) {
    LogCapture log;
    GameObject* rootObject = Instantiate(Resources::Load<Prefab>("Prefabs/AllFields"));
    ASSERT_NE(rootObject, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << AllLines(log);
    auto* f = rootObject->GetComponent<TestAllFields>();
    ASSERT_NE(f, nullptr);

    EXPECT_EQ(f->count, -7);
    // 4000000000 is above the signed 32-bit maximum of 2147483647, and the 9000000000 below does
    // not fit in 32 bits at all, so a detour through a narrower integer would show up here.
    EXPECT_EQ(f->flags, 4000000000u);
    EXPECT_EQ(f->big, 9000000000);
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    EXPECT_DOUBLE_EQ(f->precise, 0.125);
    EXPECT_TRUE(f->on);
    EXPECT_EQ(f->label, "关卡7");
    EXPECT_EQ(f->mood, Mood::Angry);
    EXPECT_EQ(f->moodByNumber, Mood::Happy);
    EXPECT_EQ(f->v2, Vector2(1, 2));
    EXPECT_EQ(f->v3, Vector3(1, 2, 3));
    EXPECT_EQ(f->v4, Vector4(1, 2, 3, 4));
    ExpectNear(f->turn * math::forward, math::right);  // 90 degrees about Y turns forward to the right
    EXPECT_EQ(f->tint, (Color{0.5f, 0.25f, 1, 1}));
    // A hex channel of 80 is 128 of 255, about 0.502 and not 0.5, and the comparison is exact.
    EXPECT_EQ(f->hex, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(f->hexAlpha, (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(f->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(f->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f->points, (std::vector<Vector3>{{0, 0, 1}, {0, 0, 2}}));
    EXPECT_EQ(f->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(f->secret(), 42);
    EXPECT_EQ(f->level(), 3);
    // Binding has to write this field once per instance; a second write would fail here even with
    // the right value.
    EXPECT_EQ(f->levelWrites, 1);

    GameObject* body = Child(rootObject, "Body");
    GameObject* head = Child(rootObject, "Body/Head");
    GameObject* gun = Child(rootObject, "Gun");
    // Stops the test if a node is missing, since the checks below dereference all three.
    ASSERT_TRUE(body && head && gun);
    ASSERT_EQ(f->cues.size(), 2u);
    EXPECT_EQ(f->cues[0].name, "shot");
    // Compares identity, not content: loading the same path again has to return the clip the cue
    // already holds.
    EXPECT_EQ(f->cues[0].clip, Resources::Load<AudioClip>("Sounds/beep"));
    EXPECT_EQ(f->cues[0].anchor.Get(), head->transform());
    EXPECT_EQ(f->cues[0].beats, (std::vector<int>{1, 2}));
    EXPECT_EQ(f->cues[1].name, "silent");
    EXPECT_EQ(f->cues[1].clip, nullptr);

    EXPECT_EQ(f->self.Get(), rootObject);
    EXPECT_EQ(f->sibling.Get(), gun);
    EXPECT_EQ(f->byRoot.Get(), body);
    EXPECT_EQ(f->none.Get(), nullptr);
    EXPECT_EQ(f->head.Get(), head->transform());
    EXPECT_EQ(f->marker.Get(), gun->GetComponent<TestMarker>());
    // The field accepts a TestMarker, as the message for the same field in the Broken prefab
    // shows, and here it is bound to the derived TestSpecialMarker. The lookup therefore has to
    // match derived types too.
    EXPECT_EQ(f->derivedMarker.Get(), head->GetComponent<TestSpecialMarker>());
    ASSERT_EQ(f->chain.size(), 3u);
    // The references keep the order of the list and may point back up: Body, then Head, then the
    // root that owns this component.
    EXPECT_EQ(f->chain[0].Get(), body->transform());
    EXPECT_EQ(f->chain[1].Get(), head->transform());
    EXPECT_EQ(f->chain[2].Get(), rootObject->transform());

    EXPECT_EQ(f->prefab, Resources::Load<Prefab>("Prefabs/Gun"));
    ASSERT_NE(f->sprite, nullptr);
    EXPECT_EQ(f->sprite->width, 2);
    EXPECT_EQ(f->sound, f->cues[0].clip);
    ASSERT_NE(f->notes, nullptr);
    EXPECT_EQ(f->notes->text, "Crowd notes\n");
}

TEST_F(PrefabTest, SetsNodeDataComponentSwitchesAndTransformTypes) {
    GameObject* rootObject = Instantiate(Resources::Load<Prefab>("Prefabs/AllFields"));
    ASSERT_NE(rootObject, nullptr);
    EXPECT_EQ(rootObject->name(), "Root");
    EXPECT_EQ(rootObject->tag(), "Role");
    EXPECT_EQ(rootObject->layer(), World::Current().LayerIndex("Role"));
    Transform* t = rootObject->transform();
    ExpectNear(t->localPosition(), {1, 2, 3});
    ExpectNear(t->localScale(), {2, 2, 2});
    ExpectNear(t->forward(), math::right);

    std::vector<TestMarker*> markers;
    rootObject->GetComponents(markers);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers[0]->enabled());
    EXPECT_EQ(markers[0]->id, 5);

    GameObject* gun = Child(rootObject, "Gun");
    EXPECT_FALSE(gun->activeSelf());
    // Panel's own transform must be a TestRect, not a plain Transform with a TestRect beside it.
    // The cast gives null otherwise.
    auto* rect = dynamic_cast<TestRect*>(Child(rootObject, "Panel")->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, Vector2(200, 80));
    // A field registered by the base class is set through the derived one.
    EXPECT_EQ(Child(rootObject, "Body/Head")->GetComponent<TestSpecialMarker>()->id, 2);
    EXPECT_EQ(Child(rootObject, "Body/Head")->GetComponent<TestSpecialMarker>()->note, "hi");
}

TEST_F(PrefabTest, AwakeRunsAfterTheWholeTreeIsBuiltAndEveryFieldBound) {
    auto prefab = Resources::Load<Prefab>("Prefabs/AllFields");
    GameObject* parent = GameObject::Create("Parent");
    // The position passed in replaces the (1, 2, 3) stored in the file. Parent is left at its
    // default place, so the world position checked below equals the local one.
    GameObject* rootObject = Instantiate(prefab, Vector3{0, 0, 10}, math::Identity(), parent->transform());
    auto* probe = Child(rootObject, "Body/Head")->GetComponent<TestAwakeProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->seenValue, 9);
    // The probe's reference is to a node built after it, whose own field was bound before any Awake.
    EXPECT_EQ(probe->seenOtherId, 1);
    EXPECT_EQ(probe->seenChildren, 0);
    // The log is compared whole, so Awake has to come before OnEnable and each may run only once.
    EXPECT_EQ(TestAwakeProbe::Log(), (std::vector<std::string>{"Head.Awake", "Head.OnEnable"}));
    EXPECT_EQ(rootObject->transform()->parent(), parent->transform());
    ExpectNear(rootObject->transform()->position(), {0, 0, 10});

    // Under an inactive parent nothing wakes until the parent is activated.
    TestAwakeProbe::Log().clear();
    // This also deactivates the first instance, which is a child of the same parent. When the
    // parent comes back, both instances are enabled but only the new one has yet to wake. Hence
    // the count of one "Head.Awake" below, instead of a comparison of the whole log.
    parent->SetActive(false);
    GameObject* hidden = Instantiate(prefab, parent->transform());
    EXPECT_TRUE(TestAwakeProbe::Log().empty());
    parent->SetActive(true);
    const auto& woken = TestAwakeProbe::Log();
    EXPECT_EQ(std::count(woken.begin(), woken.end(), "Head.Awake"), 1);
    EXPECT_EQ(Child(hidden, "Body/Head")->GetComponent<TestAwakeProbe>()->seenValue, 9);
}

TEST_F(PrefabTest, NestedPrefabsTakeOverridesAndResolvePathsWithinTheirOwnFile) {
    LogCapture log;
    GameObject* holder = Instantiate(Resources::Load<Prefab>("Prefabs/Nested"));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << AllLines(log);
    // LeftGun, Gun and Pointer. The count is asserted first because the middle one is fetched by
    // index further down.
    ASSERT_EQ(holder->transform()->childCount(), 3);

    GameObject* left = Child(holder, "LeftGun");
    ASSERT_NE(left, nullptr);
    // The inactive state, layer and position are values the outer file lays over the nested root.
    // The second gun, built from the same kind of entry, keeps its own name.
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(left->layer(), World::Current().LayerIndex("UI"));
    ExpectNear(left->transform()->localPosition(), {-1, 0, 0});
    // The nested prefab's own children come first, then the ones the outer file adds.
    EXPECT_EQ(left->transform()->GetChild(0)->name(), "Muzzle");
    EXPECT_EQ(left->transform()->GetChild(1)->name(), "Scope");
    EXPECT_EQ(left->GetComponent<TestMarker>()->id, 10);

    // Paths written in the nested file resolve within its own instance, under its own root name.
    auto* muzzle = Child(left, "Muzzle")->GetComponent<TestAllFields>();
    EXPECT_EQ(muzzle->self.Get(), left);
    EXPECT_EQ(muzzle->head.Get(), Child(left, "Muzzle")->transform());

    // Components the outer file adds to the nested root resolve in the outer file's terms.
    auto* added = left->GetComponent<TestAllFields>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->head.Get(), Child(left, "Muzzle")->transform());
    // Scope exists only because the outer file adds it, so this reference can be resolved only
    // after those extra children are in place.
    EXPECT_EQ(added->self.Get(), Child(left, "Scope"));

    GameObject* plain = holder->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(plain->name(), "Gun");
    auto* pointer = Child(holder, "Pointer")->GetComponent<TestAllFields>();
    // The two references lead into different guns, the marker to LeftGun and the head to the
    // Muzzle of the plain one. Instances with the same inner structure must therefore be kept
    // apart when outer paths are resolved.
    EXPECT_EQ(pointer->marker.Get(), left->GetComponent<TestMarker>());
    EXPECT_EQ(pointer->head.Get(), Child(plain, "Muzzle")->transform());

    // Here the root of the prefab is itself another prefab, with a new name and scale. The inner
    // reference to the root must follow it and land on the renamed object.
    GameObject* variant = Instantiate(Resources::Load<Prefab>("Prefabs/Variant"));
    EXPECT_EQ(variant->name(), "BigGun");
    ExpectNear(variant->transform()->localScale(), {3, 3, 3});
    EXPECT_EQ(Child(variant, "Muzzle")->GetComponent<TestAllFields>()->self.Get(), variant);
}

TEST_F(PrefabTest, ReportsEachProblemWithFileNodeAndFieldAndLoadsTheRest) {
    LogCapture log;
    auto prefab = Resources::Load<Prefab>("Prefabs/Broken");
    // A prefab with mistakes still loads; only text that cannot be parsed at all gives null, as
    // the BadJson test shows.
    ASSERT_NE(prefab, nullptr);
    const std::string at = "Prefabs/Broken.json: node ";
    // The order of this list does not matter, because each line is searched for on its own. One
    // mistake can give two lines: the missing prefab is reported once by Resources and once for
    // the node that wanted it.
    const std::vector<std::string> expected{
        at + "\"Broken\": unknown key \"colour\"",
        at + "\"Broken\": unknown tag \"NoSuchTag\" (not in the project's tag table)",
        at + "\"Broken\": unknown layer \"NoSuchLayer\" (not in the project's layer table)",
        at + "\"Broken\": unknown component type \"NoSuchComponent\" (no component of that name is registered)",
        at + "\"Broken\": TestAllFields.nope: unknown field",
        at + "\"Broken\": \"TestRect\" is a transform type: name it in \"transformType\"",
        at + "\"Broken\": components[3] needs a \"type\"",
        at + "\"Broken/Plain\": unknown tag \"Ghost\" (not in the project's tag table)",
        at + "\"Broken/Plain\": unknown layer \"Nowhere\" (not in the project's layer table)",
        at + "\"Broken/Kid\": transform.position: expected a list of 3 numbers",
        at + "\"Broken/Kid\": unknown transform key \"spin\" (one of position, rotation, scale)",
        "Resources: no prefab at \"Prefabs/NoSuchPrefab\"",
        at + "\"Broken/Lost\": the prefab \"Prefabs/NoSuchPrefab\" could not be loaded; an empty node stands in",
        at + "\"Broken/Square\": \"TestMarker\" is not a registered transform type",
        at + "\"Broken\": TestAllFields.count: expected a whole number",
        at + "\"Broken\": TestAllFields.marker: no node at \"Missing/Node\"",
        at + "\"Broken\": TestAllFields.head: no node at \"../Outside\"",
        at + "\"Broken\": TestAllFields.cues[1].name: expected text",
        at + "\"Broken\": TestAllFields.cues[1].clip: no sound clip at \"Sounds/none\"",
        at + "\"Broken\": TestAllFields.cues[1].beats[1]: expected a whole number",
        at + "\"Broken\": TestAllFields.derivedMarker: the node at \"Plain\" has no TestMarker",
        at + "\"Broken\": TestAllFields.mood: unknown Mood \"Furious\" (one of Calm, Happy, Angry)",
        at + "\"Broken\": TestAllFields.flags: -1 is not a whole number in the field's range",
        at + "\"Broken\": TestAllFields.sprite: no sprite at \"Image/none\"",
        at + "\"Broken\": TestAllFields.tint: \"#12345\" is not a colour: expected \"#RRGGBB\" or \"#RRGGBBAA\"",
    };
    for (const std::string& line : expected) EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << "missing: " << line;
    // Together with the search above, the equal count makes the list complete: an error that is
    // not listed, or one reported twice, fails here.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(expected.size())) << AllLines(log);

    // Problems found at load are not reported again for every instance.
    log.Clear();
    GameObject* broken = Instantiate(prefab);
    // A second instance, to show that neither the first nor a later one repeats the load errors.
    Instantiate(prefab);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << AllLines(log);

    EXPECT_EQ(broken->tag(), "Untagged");
    EXPECT_EQ(broken->layer(), 0);
    auto* f = broken->GetComponent<TestAllFields>();
    ASSERT_NE(f, nullptr);
    // A rejected value leaves the field at its default, while good fields of the same component,
    // such as the label, are still set.
    EXPECT_EQ(f->count, 0);
    EXPECT_FLOAT_EQ(f->speed, 1.5f);
    EXPECT_EQ(f->label, "kept");
    EXPECT_EQ(f->mood, Mood::Calm);
    EXPECT_EQ(f->marker.Get(), nullptr);
    // Within a list, only the bad element keeps its default.
    ASSERT_EQ(f->cues.size(), 2u);
    EXPECT_EQ(f->cues[0].name, "ok");
    EXPECT_EQ(f->cues[1].name, "");
    EXPECT_EQ(f->cues[1].beats, (std::vector<int>{1, 0, 3}));
    // The bad position and the unknown key in Kid's transform do not stop its scale from being
    // applied.
    ExpectNear(Child(broken, "Kid")->transform()->localScale(), {4, 4, 4});
    // A node survives even when its nested prefab or transform type cannot be used, so the rest of
    // the tree keeps its shape and paths through it still work.
    EXPECT_NE(Child(broken, "Lost"), nullptr);
    EXPECT_NE(Child(broken, "Square"), nullptr);
}

TEST_F(PrefabTest, UnparsableJsonIsReportedWithLineAndColumn) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/BadJson"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Prefabs/BadJson.json:3:17: not valid JSON: ")) << log.Lines().front().text;
    // A failed load must leave no entry behind in the cache.
    EXPECT_FALSE(Resources::IsCached<Prefab>("Prefabs/BadJson"));
}

TEST_F(PrefabTest, APrefabNestingItselfIsReportedInsteadOfRecursing) {
    LogCapture log;
    auto a = Resources::Load<Prefab>("Prefabs/Cycle/A");
    ASSERT_NE(a, nullptr);
    // Loading A needs B, and B needs A again. The message spells out the whole chain, from the
    // first prefab to its repeat, and it appears at load, before anything is instantiated.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefab \"Prefabs/Cycle/A\" refers back to itself while loading "
                                              "(\"Prefabs/Cycle/A\" -> \"Prefabs/Cycle/B\" -> \"Prefabs/Cycle/A\")"));
    GameObject* instance = Instantiate(a);
    // The cycle is cut where B would nest A again: a node named "GameObject" stands there, so
    // instantiating A comes to an end.
    EXPECT_NE(instance->transform()->Find("B/GameObject"), nullptr);
}
