/*
 * Drives scene loading through a headless frame loop and checks which objects survive, which
 * settings apply and what gets logged. Each test loads a starting scene with LoadScene, whose
 * result is usable at once, or queues one with LoadSceneAsync, which takes effect only when the
 * application advances a frame. Refs taken before a load are tested afterwards as booleans, so
 * they double as probes for whether the old objects were destroyed. Scene content comes from the
 * fixture asset root, and the object names in the tests must match those files.
 */
#include "engine/resources/TestAssetRoot.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "support/TestTypes.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TestSceneCounter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class TestSceneLink : public Component {
public:
    Ref<GameObject> camera;
    Ref<Transform> eye;
    // The strings are the field names used for reflection and are separate from the C++ member
    // names, so renaming a member does not rename its key.
    static void Reflect(TypeBuilder<TestSceneLink>& type) { type.Field("camera", &TestSceneLink::camera).Field("eye", &TestSceneLink::eye); }
};

TEST_COMPONENT(TestSceneCounter);
TEST_COMPONENT(TestSceneLink);

struct SceneManagerTest : ::testing::Test {
    // Members are built in declaration order, so the application and the asset root exist before
    // SceneManager::Current() is called.
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};
    SceneManager& scenes = SceneManager::Current();

    // Builds an absolute path, so "Level" is looked up as "/Level" and matches a root object.
    static Ref<GameObject> Root(std::string_view name) {
        std::string path = "/";
        path += name;
        return GameObject::Find(path);
    }
};

}  // namespace

TEST_F(SceneManagerTest, SingleLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    // Held by value because its index is compared after the next load has replaced the active
    // scene.
    const Scene first = scenes.GetActiveScene();
    EXPECT_EQ(first.name, "First");
    Ref<GameObject> level = Root("Level");
    Ref<GameObject> keeper = Root("Keeper");
    ASSERT_TRUE(level && keeper);
    DontDestroyOnLoad(keeper);
    // Created at run time after the load and not marked persistent, so it must go when the scene
    // is replaced, unlike keeper.
    Ref<GameObject> spawned = GameObject::Create("Spawned");

    int completions = 0;
    auto operation = scenes.LoadSceneAsync("Second");
    // Attaching the callback after the call works because completion waits for the next frame. It
    // captures a local by reference, so the operation must finish before the test returns.
    operation->completed = [&](AsyncOperation&) { ++completions; };
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(level && spawned);

    app.Advance(1);
    EXPECT_FALSE(level);
    EXPECT_FALSE(spawned);
    ASSERT_TRUE(keeper);
    // One advanced frame gives exactly one update, so the scene swap neither skips nor repeats the
    // persistent object's Update.
    EXPECT_EQ(keeper->GetComponent<TestSceneCounter>()->updates, 1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    EXPECT_EQ(completions, 1);

    const Scene second = scenes.GetActiveScene();
    EXPECT_EQ(second.name, "Second");
    EXPECT_NE(second.index, first.index);
    EXPECT_NE(second.index, World::kPersistentScene);
    Ref<GameObject> controller = Root("Controller");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->sceneIndex(), second.index);
    auto* link = controller->GetComponent<TestSceneLink>();
    // Both references must resolve to objects of the newly loaded scene: one to a root object, the
    // other to a transform nested under it.
    EXPECT_EQ(link->camera.Get(), Root("Camera").Get());
    EXPECT_EQ(link->eye.Get(), Root("Camera")->transform()->Find("Eye"));

    const SceneSettings& settings = scenes.settings();
    EXPECT_TRUE(settings.fog);
    // Channels are bytes divided by 255, so 0x9F is 159 / 255, about 0.624.
    EXPECT_EQ(settings.fogColor, (Color{0x9F / 255.0f, 0xC7 / 255.0f, 0xE8 / 255.0f, 1}));
    EXPECT_EQ(settings.fogMode, FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(settings.fogDensity, 0.02f);

    // Loading the same scene again replaces it with a fresh copy.
    scenes.LoadSceneAsync("Second");
    app.Advance(1);
    // This Ref belongs to the earlier copy, so it turns false even though an object of the same
    // name exists again.
    EXPECT_FALSE(controller);
    EXPECT_TRUE(Root("Controller"));
    EXPECT_TRUE(keeper);
}

TEST_F(SceneManagerTest, AMissingOrBrokenSceneCompletesAsFailedAndUnloadsNothing) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    Ref<GameObject> level = Root("Level");
    struct Case {
        const char* scene;
        const char* message;
    };
    // The first message stops at "under ", so the match does not depend on the directory that
    // follows.
    const std::vector<Case> cases{
        {"Nowhere", "SceneManager: there is no scene \"Nowhere\" (no Scenes/Nowhere.json under "},
        {"Broken", "Scenes/Broken.json:2:19: not valid JSON"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps one case's error from satisfying the next.
        LogCapture log;
        auto operation = scenes.LoadSceneAsync(c.scene);
        app.Advance(1);
        EXPECT_TRUE(operation->isDone()) << c.scene;
        EXPECT_TRUE(operation->failed()) << c.scene;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.Lines().empty() ? "no line" : log.Lines()[0].text);
        EXPECT_TRUE(level) << c.scene;
        EXPECT_EQ(scenes.GetActiveScene().name, "First");
    }
    LogCapture log;
    // The synchronous form reports failure through its return value, with no frame advanced.
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SceneManagerTest, SceneFilesAreListsOfRootsWithOptionalSettings) {
    LogCapture log;
    ASSERT_TRUE(scenes.LoadScene("Bare"));
    EXPECT_TRUE(Root("Only"));
    // Must run before the next load, because the same capture goes on to collect that scene's
    // errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(scenes.settings().fog);

    ASSERT_TRUE(scenes.LoadScene("Unsettled"));
    EXPECT_TRUE(Root("Lonely"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Unsettled.json: unknown key \"camera\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Unsettled.json: settings.fogColr: unknown field"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Unsettled.json: settings.fogMode: unknown FogMode \"Thick\""));
    EXPECT_TRUE(scenes.settings().fog);  // the good settings still apply
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndItsObjects) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    Ref<GameObject> level = Root("Level");
    auto operation = scenes.LoadSceneAsync("Second", LoadSceneMode::Additive);
    app.Advance(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(level);
    EXPECT_EQ(scenes.GetActiveScene().name, "First");
    ASSERT_TRUE(Root("Controller"));
    // Objects from an additive load carry their own scene index, even though the active scene is
    // unchanged.
    EXPECT_NE(Root("Controller")->sceneIndex(), level->sceneIndex());

    // A later single load replaces both.
    scenes.LoadSceneAsync("Bare");
    app.Advance(1);
    EXPECT_FALSE(level);
    EXPECT_FALSE(Root("Controller"));
    EXPECT_TRUE(Root("Only"));
}
