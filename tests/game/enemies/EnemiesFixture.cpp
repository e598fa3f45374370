/*
 * Sets up, steps and takes down the scene that the enemy tests share. The application is started
 * first, and the scene level, the zombie manager and the popup manager are then filled in on top
 * of it. Run advances the application before the scheduler in each frame, so scheduled work sees
 * that frame's state.
 */
#include "EnemiesFixture.h"

#include "game/core/Scheduler.h"
#include "game/persistence/PlayerData.h"
#include "game/support/GameTables.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

void EnemiesTest::SetUp() {
    app = testsupport::StartGameTables();
    // Stops here if starting the tables has already reported a failure.
    ASSERT_FALSE(HasFailure());
    PlayerData::Instance().SceneLevel.SetValue(kSceneLevel);

    zombies = engine::GameObject::Create("EnemyRoleManager")->AddComponent<EnemyRoleManager>();
    for (const char* kind : {"Prefabs/Enemy/Zombie1", "Prefabs/Enemy/Zombie2"})
        zombies->SourceZombieObj.push_back(engine::Resources::Load<engine::Prefab>(kind));
    popupParent = engine::GameObject::Create("Popups")->transform();
    popups = engine::GameObject::Create("HPManager")->AddComponent<HPManager>();
    popups->ObjHP = engine::Resources::Load<engine::Prefab>("Prefabs/Effect/HPItem");
    popups->RTParent = popupParent;
}

void EnemiesTest::TearDown() {
    testsupport::StopGameTables(app);
}

void EnemiesTest::Run(float seconds) {
    // Adding a half rounds to the nearest frame: 1.4 s gives 84.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        app->Advance(1);
        Scheduler::Instance().Update();
    }
}

int EnemiesTest::Coins() const { return PlayerData::Instance().Gold.GetValue(); }

engine::GameObject* EnemiesTest::Make(std::string_view path) const {
    engine::GameObject* object = engine::Instantiate(engine::Resources::Load<engine::Prefab>(path));
    // A failed instantiation is passed on as null for the test to assert on.
    if (object) object->SetActive(true);
    return object;
}
