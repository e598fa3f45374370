/*
 * Covers three ways of having a single instance: a plain object made on first access, a scene
 * component that is searched for and otherwise created under "Main", and a component that claims
 * its place when it wakes. Each template is tried through a small class declared here. The scene
 * tests share a fixture that holds an Application, and they advance a frame wherever a destruction
 * has to take effect. The last test checks that a marked object outlives its scene together with
 * its child.
 */
#include "game/core/DontDestroy.h"
#include "game/core/SceneSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonComponent.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

int gCounterMade = 0;

class Counter : public Singleton<Counter> {
public:
    Counter() { ++gCounterMade; }
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

namespace sound {
// In a namespace, to show that objects are named after the bare class name.
class SoundManager : public SceneSingleton<SoundManager> {};
}  // namespace sound

class GameSetting : public SingletonComponent<GameSetting> {
public:
    // Keeps the verdict of CheckInstance: true for the instance that holds the place, false for a
    // duplicate.
    void Awake() override { accepted = CheckInstance(); }
    bool accepted = false;
};

struct SingletonTest : ::testing::Test {
    engine::Application app;
};

}  // namespace

TEST(Singleton, IsMadeOnceOnFirstAccessAndInitialisedOnlyWhenAsked) {
    // The count must rise by exactly one below, so this has to be the first access to Counter in
    // the process.
    const int before = gCounterMade;
    Counter& first = Counter::Instance();
    Counter& second = Counter::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(gCounterMade, before + 1);
    EXPECT_EQ(first.initialized, 0);
    first.Initialize();
    EXPECT_EQ(Counter::Instance().initialized, 1);
}

TEST_F(SingletonTest, SceneSingletonIsCreatedUnderMainNamedAfterItsClass) {
    EXPECT_EQ(sound::SoundManager::Instance(), nullptr) << "no instance and no \"Main\" object";

    // The earlier failure must not be remembered: once "Main" exists, the same call creates the
    // instance.
    GameObject* main = GameObject::Create("Main");
    sound::SoundManager* made = sound::SoundManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "SoundManager");
    EXPECT_EQ(made->transform()->parent(), main->transform());
    EXPECT_EQ(sound::SoundManager::Instance(), made);
}

TEST_F(SingletonTest, SceneSingletonFindsOneInTheSceneAndSearchesAgainOnceItIsDestroyed) {
    GameObject::Create("Main");
    auto* placed = GameObject::Create("Audio")->AddComponent<sound::SoundManager>();
    EXPECT_EQ(sound::SoundManager::Instance(), placed);

    // A second one does not replace the first.
    auto* second = GameObject::Create("Audio2")->AddComponent<sound::SoundManager>();
    EXPECT_EQ(sound::SoundManager::Instance(), placed);

    engine::Destroy(placed->gameObject());
    // Destruction takes effect with the frame. After it the stored instance no longer counts, and
    // a new search finds the second one.
    app.Advance(1);
    EXPECT_EQ(sound::SoundManager::Instance(), second);

    engine::Destroy(second->gameObject());
    app.Advance(1);
    // With none left in the scene, the search falls back to creating one under "Main".
    sound::SoundManager* made = sound::SoundManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "SoundManager");
}

TEST_F(SingletonTest, SingletonComponentMissingIsCreatedWithAnErrorAndADuplicateDestroysItself) {
    engine::LogCapture capture;
    GameSetting* made = GameSetting::Instance();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "GameSettingis nothing");
    EXPECT_EQ(made->name(), "GameSetting");
    // Awake has already run when Instance returns, since no frame has passed yet.
    EXPECT_TRUE(made->accepted);
    EXPECT_EQ(GameSetting::Instance(), made);

    GameObject* other = GameObject::Create("Other");
    auto* duplicate = other->AddComponent<GameSetting>();
    EXPECT_FALSE(duplicate->accepted);
    // The duplicate was turned down during AddComponent, but it leaves its object only once a
    // frame has run.
    app.Advance(1);
    EXPECT_EQ(other->GetComponent<GameSetting>(), nullptr) << "the duplicate component is gone";
    EXPECT_FALSE(other->IsDestroying()) << "its object stays";
    EXPECT_EQ(GameSetting::Instance(), made);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

TEST_F(SingletonTest, SingletonComponentPlacedInTheSceneIsTakenWithoutAnError) {
    engine::LogCapture capture;
    // Waking claims the place before anyone asks for the instance, so the path that creates one
    // and logs an error is not taken.
    auto* placed = GameObject::Create("Settings")->AddComponent<GameSetting>();
    EXPECT_TRUE(placed->accepted);
    EXPECT_EQ(GameSetting::Instance(), placed);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(SingletonTest, DontDestroyKeepsItsObjectThroughASceneUnload) {
    engine::World& world = app.world();
    const int level = world.AddScene("Game");
    // New objects go into the active scene, so without this "Road" would not belong to the level
    // and would survive its removal.
    world.SetActiveScene(level);
    GameObject* kept = GameObject::Create("Main");
    kept->AddComponent<DontDestroy>();
    GameObject* child = GameObject::Create("SoundManager", kept->transform());
    // Held through a Ref, which reads as empty once the object is destroyed; a raw pointer could
    // not be tested after the unload.
    engine::Ref<GameObject> levelObject = GameObject::Create("Road");

    world.RemoveScene(level);
    EXPECT_FALSE(levelObject);
    EXPECT_EQ(GameObject::Find("Main"), kept);
    EXPECT_EQ(GameObject::Find("Main/SoundManager"), child);
}
