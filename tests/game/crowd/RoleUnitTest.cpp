// What a soldier does when it touches things: neutral soldiers join, coins pay only while
// running, zombies infect it during the fire fight.
#include "CrowdFixture.h"

#include "game/crowd/RoleCom.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/FlyCoinUI.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/UIManager.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UI.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Returns a collider the tests hand straight to OnTriggerEnter, so a contact needs no physics step
// and happens exactly when the test says. The object is named after its tag, and the zombie test
// relies on that when it compares the spawned name.
engine::Collider* Touching(const std::string& tag) {
    engine::GameObject* object = engine::GameObject::Create(tag);
    object->SetTag(tag);
    return object->AddComponent<engine::BoxCollider>();
}

/// The persistent UI root of the game with its coin bar showing, and the level's camera.
void ShowCoinBarOverTheLevel() {
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    engine::DontDestroyOnLoad(root);
    for (const char* name : {"BottomCanvas", "MiddleCanvas", "TopCanvas"}) {
        // Made with a RectTransform from the start, as a canvas is laid out by one.
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, root->transform());
        canvas->AddComponent<engine::ui::Canvas>();
    }
    engine::GameObject::Create("UICamera", root->transform())->AddComponent<engine::Camera>()->orthographic = true;
    engine::GameObject* level = engine::GameObject::Create("Main Camera");
    level->SetTag("MainCamera");
    level->AddComponent<engine::Camera>();
    level->transform()->SetPosition({0, 8, -10});
    // From above and behind, the camera looks down the road, which puts a soldier near the origin
    // in front of it.
    level->transform()->LookAt({0, 0, 4});
    // Initialize looks for the UI root, so the root and its canvases must exist by now. GameBaseUI
    // is shown after it and before any coin is picked up, since it holds the coin bar the coins
    // fly to.
    UIManager::Instance().Initialize();
    UIManager::Instance().ShowGameUI("GameBaseUI");
    // What the game connects at boot: picked-up coins fly to the coin bar.
    FlyCoinUI::ListenForPickedCoins();
}

}  // namespace

TEST_F(CrowdTest, ACollectedNeutralSoldierShowsItsRearNumberTakesTheCrowdsTagAndFacesForward) {
    // 8 and 2 differ, so no merge follows the join and the neutral keeps its number and model
    // throughout the test.
    RoleUnit* first = FirstSoldier(8);
    manager->OnStartGame();
    RoleUnit* neutral = Neutral(2, 0.8f);
    // Turned to face the crowd. Without this half turn the rotation check at the end would pass
    // even if joining turned nobody.
    neutral->transform()->SetRotation(engine::math::Euler(0, 180, 0));
    RoleCom* model = neutral->GetRoleCom();
    EXPECT_TRUE(model->TxtFrontTrn->activeSelf());
    EXPECT_FALSE(model->TxtBackTrn->activeSelf());
    EXPECT_EQ(model->TxtFront_Number->text(), "2");

    // The soldier already in the crowd receives the contact, and the neutral is what it touches.
    first->OnTriggerEnter(neutral->GetComponent<engine::Collider>());
    ASSERT_EQ(manager->GetRoleCount(), 2);
    EXPECT_TRUE(model->TxtBackTrn->activeSelf());
    EXPECT_FALSE(model->TxtFrontTrn->activeSelf());
    const int role = engine::World::Current().LayerIndex("Role");
    EXPECT_EQ(neutral->gameObject()->tag(), "Role");
    EXPECT_EQ(neutral->gameObject()->layer(), role);
    // Tag and layer belong to each object separately, so changing the neutral's root alone would
    // leave its children behind.
    for (engine::Transform* child : neutral->transform()->children()) {
        EXPECT_EQ(child->gameObject()->tag(), "Role");
        EXPECT_EQ(child->gameObject()->layer(), role);
    }
    Run(0.12f);
    // A quaternion and its negative mean the same rotation, hence the absolute value. Facing
    // forward gives 1, while the half turn set above would give 0.
    EXPECT_NEAR(std::abs(glm::dot(neutral->transform()->localRotation(), engine::math::Identity())), 1, 1e-4f);
    EXPECT_EQ(neutral->mRoleState(), RoleState::Running);
}

TEST_F(CrowdTest, MoneyPaysTheSceneLevelOnlyToARunningSoldier) {
    PlayerData& player = PlayerData::Instance();
    // A coin pays the scene level, so 7 makes the expected gain easy to tell from a flat payment
    // of 1.
    player.SceneLevel.SetValue(7);
    RoleUnit* soldier = FirstSoldier(1);
    const int coins = player.Gold.GetValue();

    // Each phase gets its own coin, because a coin that was taken is switched off.
    engine::Collider* early = Touching("Money");
    soldier->OnTriggerEnter(early);
    EXPECT_EQ(player.Gold.GetValue(), coins) << "not yet running";
    EXPECT_TRUE(early->gameObject()->activeSelf());

    manager->OnStartGame();
    engine::Collider* coin = Touching("Money");
    soldier->OnTriggerEnter(coin);
    EXPECT_EQ(player.Gold.GetValue(), coins + 7);
    EXPECT_FALSE(coin->gameObject()->activeSelf());

    // Moves the soldier from running to the fire fight, the second state in which a coin must pay
    // nothing.
    soldier->OnIdleFire();
    engine::Collider* late = Touching("Money");
    soldier->OnTriggerEnter(late);
    EXPECT_EQ(player.Gold.GetValue(), coins + 7) << "nothing during the fire fight";
}

TEST_F(CrowdTest, ACoinPickedUpPaysOnceAndFliesOneCoinFromTheSoldierToTheCoinBar) {
    // The coin bar and the listener must be in place before the touch, or the pick-up would start
    // no flight.
    ShowCoinBarOverTheLevel();
    ASSERT_NE(GameBaseUI::TransCoin.Get(), nullptr);
    PlayerData& player = PlayerData::Instance();
    player.SceneLevel.SetValue(4);
    RoleUnit* soldier = FirstSoldier(1);
    manager->OnStartGame();
    const int coins = player.Gold.GetValue();

    soldier->OnTriggerEnter(Touching("Money"));
    // Checked before any frame runs: the money arrives with the touch, not with the landing.
    EXPECT_EQ(player.Gold.GetValue(), coins + 4);
    ASSERT_TRUE(UIManager::Instance().IsTheUIShowing("FlyCoinUI"));
    // The cast is unchecked and relies on the name, so the assertion above has to come first.
    auto* flights = static_cast<FlyCoinUI*>(UIManager::Instance().GetUIByName("FlyCoinUI"));
    EXPECT_EQ(flights->FlyCount(), 1);
    EXPECT_EQ(flights->CreatedCoinCount(), 1);

    // 150 frames, enough for the flight to end.
    Run(2.5f);
    EXPECT_EQ(flights->FlyCount(), 0);
    EXPECT_EQ(flights->IdleCoinCount(), 1) << "the coin landed and waits for the next flight";
    EXPECT_EQ(player.Gold.GetValue(), coins + 4) << "the flight pays nothing more";
    UIManager::Instance().Initialize();
}

TEST_F(CrowdTest, AZombieReachingAFiringSoldierTakesItsPlaceAtOnce) {
    std::vector<std::pair<engine::Vector3, std::string>> spawned;
    host->generatorZombie = [&spawned](const engine::Vector3& at, engine::GameObject* zombie) {
        // Keeps copies of the place and the name, so the checks don't depend on what becomes of
        // the zombie object.
        spawned.emplace_back(at, zombie->name());
    };
    // 4 and 2 differ, so the two stay separate soldiers and each can meet its own fate below.
    RoleUnit* soldier = FirstSoldier(4);
    RoleUnit* other = CollectOnRight(2);
    manager->OnStartGame();
    Run(0.3f);

    soldier->OnTriggerEnter(Touching("Enemy"));
    EXPECT_TRUE(spawned.empty()) << "zombies only matter in the fire fight";
    soldier->OnTriggerEnter(Touching("Obstacle"));
    EXPECT_EQ(soldier->mRoleState(), RoleState::Die) << "running into a block kills";
    EXPECT_EQ(manager->GetRoleCount(), 1);

    other->OnIdleFire();
    // Read before the touch, because the soldier is gone from the crowd and switched off once it
    // returns.
    const engine::Vector3 where = other->transform()->position();
    other->OnTriggerEnter(Touching("Enemy"));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].first, where);
    EXPECT_EQ(spawned[0].second, "Enemy");
    EXPECT_EQ(manager->GetRoleCount(), 0);
    // The infected soldier was the last one, so losing it also loses the level.
    EXPECT_TRUE(manager->CheckGameFail());
    EXPECT_FALSE(other->gameObject()->activeSelf()) << "an infected soldier disappears at once";
}
