/*
 * Checks how objects and components live: which callbacks a component gets and in what order, when
 * a destroyed object really goes, and how objects, tags and components are looked up. Many tests
 * make objects with Recorder components, act on them or advance the Application by frames, then
 * compare the shared gCalls list with the callbacks expected. Make empties that list, so what
 * creation recorded is gone before the part under test begins. Destroy leaves an object reachable
 * for the rest of the frame, so checks on what is gone come after Advance or FlushDestroyed.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> gCalls;

// Writes its label and the callback's name into gCalls. Awake and OnEnable run inside AddComponent
// on an active object, before the caller can set the label, so there they carry the default "r".
class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { gCalls.push_back(label + ".Awake"); }
    void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
    void Start() override { gCalls.push_back(label + ".Start"); }
    void Update() override { gCalls.push_back(label + ".Update"); }
    void LateUpdate() override { gCalls.push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { gCalls.push_back(label + ".FixedUpdate"); }
    void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
    void OnApplicationQuit() override { gCalls.push_back(label + ".Quit"); }
    void OnApplicationPause(bool p) override { gCalls.push_back(label + (p ? ".Pause" : ".Resume")); }
};

class Plain : public Component {};

// Many classes under one base, and one beside an interface: GetComponent remembers its answers
// per class, so more classes than it keeps must still each get the right one.
template <int N>
class Numbered : public Plain {};
struct Tagged {
    virtual ~Tagged() = default;
    int mark = 7;
};
// Plain comes first, so the Tagged part lies at another address inside the object. A lookup by
// Tagged must hand back the converted pointer, or mark would be read from the wrong place.
class TaggedPlain : public Plain, public Tagged {};

struct ObjectModel : ::testing::Test {
    Application app;
    // gCalls is a global and outlives each test, so entries left by the test before must go.
    void SetUp() override { gCalls.clear(); }
    // Sets the label after AddComponent, then drops the "r.Awake" and "r.OnEnable" that creation
    // logged. It empties the whole list, so a call in the middle of a test also loses what earlier
    // objects recorded.
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        auto* go = GameObject::Create(label, parent);
        auto* r = go->AddComponent<Recorder>();
        r->label = label;
        gCalls.clear();
        return r;
    }
};

}  // namespace

TEST_F(ObjectModel, AddComponentOnActiveObjectAwakesAndEnablesAtOnce) {
    auto* go = GameObject::Create("a");
    gCalls.clear();
    go->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(ObjectModel, StartRunsOnceBeforeTheFirstUpdate) {
    Make("a");
    app.Advance(2);
    const std::vector<std::string> expected{"a.FixedUpdate"};
    ASSERT_GE(gCalls.size(), 3u);
    // The first frame has no fixed step yet for a 1/60 s frame; Start precedes Update.
    EXPECT_EQ(gCalls[0], "a.Start");
    EXPECT_EQ(gCalls[1], "a.Update");
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "a.Start"), 1);
}

TEST_F(ObjectModel, UpdatesRunInCreationOrderAndLateUpdateAfter) {
    Make("a");
    Make("b");
    // This frame gets the Start calls out of the way, so that the next one is an ordinary frame.
    app.Advance(1);
    gCalls.clear();
    app.Advance(1);
    std::vector<std::string> frame(gCalls.begin(), gCalls.end());
    // The second frame brings the clock to 0.033 s, past the first step at 0.02 s, so it holds a
    // FixedUpdate for both objects that this test does not look at.
    std::erase(frame, "a.FixedUpdate");
    std::erase(frame, "b.FixedUpdate");
    EXPECT_EQ(frame, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(ObjectModel, FixedStepsFollowTheScaledClock) {
    Make("a");
    app.AdvanceSeconds(1.0f);
    // Sixty frames of 1/60 s hold 50 fixed steps of 0.02 s. With timeScale 0 the scaled clock
    // stands still and no step comes due, yet Update still runs in each of the 60 frames.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "a.FixedUpdate"), 50);
    gCalls.clear();
    Time::timeScale = 0;
    app.AdvanceSeconds(1.0f);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "a.Update"), 60);
}

TEST_F(ObjectModel, DeactivationPropagatesToChildrenAndBack) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->transform());
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    gCalls.clear();
    // The child is already inactive through its parent, so clearing its own flag brings no second
    // OnDisable. The flag still counts: when the parent comes back, the child stays off until it
    // is switched on itself.
    child->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnEnable"}));
    gCalls.clear();
    child->gameObject()->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(ObjectModel, InactiveObjectIsAwokenOnlyWhenFirstActivated) {
    auto* go = GameObject::Create("x");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "x";
    EXPECT_TRUE(gCalls.empty());
    app.Advance(3);
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(ObjectModel, DisabledComponentGetsNoStartOrUpdate) {
    auto* r = Make("a");
    r->SetEnabled(false);
    app.Advance(3);
    // The component was switched off before its first frame, and three frames do not bring its
    // Start. Start is still owed and comes in the first frame after enabling, behind OnEnable.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable"}));
    gCalls.clear();
    r->SetEnabled(true);
    app.Advance(1);
    EXPECT_EQ(gCalls[0], "a.OnEnable");
    EXPECT_EQ(gCalls[1], "a.Start");
}

TEST_F(ObjectModel, RefReadsNullOnlyAfterTheEndOfTheFrame) {
    auto* r = Make("a");
    Ref<Recorder> ref(r);
    Ref<GameObject> objectRef(r->gameObject());
    Destroy(r->gameObject());
    EXPECT_TRUE(ref);
    EXPECT_TRUE(objectRef->IsDestroying());
    app.Advance(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    // No Start or Update appears although a frame ran: an object marked for destruction before its
    // first frame gets just OnDisable and OnDestroy.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    // A new object reusing the slot does not revive old handles.
    auto* fresh = GameObject::Create("b");
    EXPECT_FALSE(objectRef);
    EXPECT_NE(objectRef.Get(), fresh);
}

TEST_F(ObjectModel, DestroyingAParentDestroysChildrenFirst) {
    auto* p = Make("p");
    Make("c", p->transform());
    Destroy(p->gameObject());
    app.Advance(1);
    // The child finishes both callbacks before the parent's first one. Deactivation goes the other
    // way round, with the parent's OnDisable ahead of the child's.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(app.world().ObjectCount(), 0u);
}

TEST_F(ObjectModel, DestroyingWhatAGrownWorldHoldsAllocatesNothing) {
    // More objects than any test before made: the handle table and the world's queues grow
    // while they are made, so that destroying them one by one and all at once allocates nothing.
    constexpr int kObjects = 40000;
    std::vector<GameObject*> made;
    made.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) made.push_back(GameObject::Create("o"));
    // Counting starts here, after the 40000 creations, and covers both ways of destroying: one
    // object flushed alone, then the other 39999 in a single flush.
    testsupport::AllocationCount count;
    Destroy(made[0]);
    app.world().FlushDestroyed();
    for (int i = 1; i < kObjects; ++i) Destroy(made[i]);
    app.world().FlushDestroyed();
    EXPECT_EQ(count.Stop(), 0);
    EXPECT_EQ(app.world().ObjectCount(), 0u);
}

TEST_F(ObjectModel, DestroyedComponentLeavesItsObject) {
    auto* r = Make("a");
    r->gameObject()->AddComponent<Plain>();
    GameObject* go = r->gameObject();
    // Destroying a component takes away just that one. Its object and the Plain beside it stay, so
    // go may still be used after the frame.
    Destroy(r);
    app.Advance(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetComponent<Plain>(), nullptr);
}

TEST_F(ObjectModel, QuitAndPauseNoticesReachComponents) {
    Make("a");
    app.SetPaused(true);
    // The application is already paused, so this gives no second notice and the log holds a single
    // Pause.
    app.SetPaused(true);
    app.SetPaused(false);
    // Asking to quit first makes Run return without playing a frame, which is why no Start or
    // Update is logged.
    Application::Quit();
    app.Run();
    app.DeliverQuit();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(ObjectModel, FindByPathAndTag) {
    auto* root = GameObject::Create("UIRoot");
    auto* canvas = GameObject::Create("Canvas", root->transform());
    auto* top = GameObject::Create("Top", canvas->transform());
    // A tag must be in this list before an object can take it. "Nope" below is not, so SetTag logs
    // an error and leaves "Player" in place.
    app.world().SetTagsAndLayers({"Untagged", "Player"}, {"Default"});
    top->SetTag("Player");
    EXPECT_EQ(GameObject::Find("/UIRoot"), root);
    EXPECT_EQ(GameObject::Find("/UIRoot/Canvas/Top"), top);
    // Without a leading slash the path may begin at a nested object, as Canvas is here. With one
    // it must begin at the top level, so "/Canvas" finds nothing.
    EXPECT_EQ(GameObject::Find("Canvas/Top"), top);
    EXPECT_EQ(GameObject::Find("/Canvas"), nullptr);
    EXPECT_EQ(root->transform()->Find("Canvas/Top"), top->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), top);
    LogCapture capture;
    top->SetTag("Nope");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tag \"Nope\" is not defined"));
    EXPECT_EQ(top->tag(), "Player");
}

TEST_F(ObjectModel, GetComponentsInChildrenHonoursInactive) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Plain>();
    auto* a = GameObject::Create("a", root->transform());
    a->AddComponent<Plain>();
    a->SetActive(false);
    // The root's own component counts too, so the answer is 1 without the inactive child and 2
    // with it.
    EXPECT_EQ(root->GetComponentsInChildren<Plain>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Plain>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(ObjectModel, GetComponentAnswersByClassWithManyClassesAsked) {
    std::vector<GameObject*> objects;
    // The fold makes one object per number, in order, so objects[i] carries Numbered<i>. The check
    // for Numbered<5> below relies on this.
    const auto add = [&]<int... N>(std::integer_sequence<int, N...>) {
        ((objects.push_back(GameObject::Create("n")), objects.back()->AddComponent<Numbered<N>>()), ...);
    };
    add(std::make_integer_sequence<int, 40>{});
    auto* tagged = GameObject::Create("tagged");
    // Recorder goes in first so that a lookup of Plain has to pass over a component that does not
    // match.
    tagged->AddComponent<Recorder>();
    auto* both = tagged->AddComponent<TaggedPlain>();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_NE(objects[i]->GetComponent<Plain>(), nullptr) << i;
            EXPECT_EQ(objects[i]->GetComponent<Recorder>(), nullptr) << i;
            EXPECT_EQ(objects[i]->GetComponent<Numbered<5>>() != nullptr, i == 5) << i;
            EXPECT_EQ(objects[i]->GetComponent<Tagged>(), nullptr) << i;
        }
        EXPECT_EQ(tagged->GetComponent<Plain>(), both) << "the first component is not one";
        Tagged* side = tagged->GetComponent<Tagged>();
        ASSERT_EQ(side, static_cast<Tagged*>(both)) << "a cast to a second base moves the pointer";
        EXPECT_EQ(side->mark, 7);
        std::vector<Plain*> plains;
        tagged->GetComponents(plains);
        EXPECT_EQ(plains, std::vector<Plain*>{both});
    }
}
