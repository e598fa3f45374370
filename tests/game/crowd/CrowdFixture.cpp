/*
 * Builds the crowd the tests share and gives them short ways to grow and read it. SetUp starts the
 * tables first, then makes the anchor and manager, and then the host, whose callbacks lead back
 * into the manager. Tests begin with FirstSoldier and add others through Neutral or
 * CollectOnRight. Row and Slots both read through LeftToRight, so equal indexes mean the same
 * soldier as long as the crowd doesn't change between the calls.
 */
#include "CrowdFixture.h"

#include "game/crowd/Crowd.h"
#include "game/crowd/WeaponSoundUnit.h"
#include "game/support/GameTables.h"

#include "engine/core/Time.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

#include <algorithm>

void CrowdTest::SetUp() {
    app = testsupport::StartGameTables();
    ASSERT_FALSE(HasFailure());

    engine::GameObject* crowd = engine::GameObject::Create("Crowd");
    anchor = engine::GameObject::Create("CharParent", crowd->transform())->transform();
    bullets = engine::GameObject::Create("Bullets")->transform();
    sound = crowd->AddComponent<WeaponSoundUnit>();
    manager = crowd->AddComponent<RoleBornManager>();
    manager->CharParent = anchor;
    manager->mWeaponSoundUnit = sound;

    host = std::make_unique<StandInCrowdHost>();
    host->removeSoldier = [this](RoleUnit* role) {
        removed.push_back(role);
        manager->RemoveSoldiers(role);
    };
    host->gameData = [this] {
        CrowdSceneData data;
        data.BulletParent = bullets;
        return data;
    };
    manager->LoadSoldierRes();
}

void CrowdTest::TearDown() {
    // The host's callbacks hold pointers to objects of the application's world, so it goes first.
    host.reset();
    testsupport::StopGameTables(app);
}

void CrowdTest::Run(float seconds) {
    // The added half rounds to the nearest frame: 0.12 s is 7.2 frames and runs 7, while a product
    // of 17.999 still runs 18.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    app->Advance(frames);
}

RoleUnit* CrowdTest::FirstSoldier(int number) {
    manager->InitSoldier();
    RoleUnit* first = manager->GetSoldierTarget();
    first->ForceUpNumber(number);
    return first;
}

RoleUnit* CrowdTest::Neutral(int number, float x) {
    engine::GameObject* object = Crowd::Spawn(engine::Resources::Load<engine::Prefab>("Prefabs/Role/Player"), nullptr);
    object->SetActive(true);
    object->transform()->SetPosition({x, 0.5f, anchor->position().z + 1});
    auto* neutral = object->GetComponent<RoleUnit>();
    neutral->Init(number);
    neutral->DoChangeLayerAndTag("Neutral", "Neutral");
    neutral->SetTexNunberActive(false);
    return neutral;
}

RoleUnit* CrowdTest::CollectOnRight(int number) {
    float right = anchor->position().x;
    for (RoleUnit* role : LeftToRight()) right = std::max(right, role->transform()->position().x);
    // One slot's spacing beyond the rightmost soldier: with that one at 0.4 the neutral stands at
    // 1.2 and so joins at the right end.
    RoleUnit* neutral = Neutral(number, right + 0.8f);
    manager->CollectSoldier(neutral, manager->GetSoldierTarget());
    return neutral;
}

std::vector<RoleUnit*> CrowdTest::LeftToRight() const {
    std::vector<RoleUnit*> row;
    for (const auto& soldier : manager->Soldiers())
        if (soldier) row.push_back(soldier.Get());
    // The manager's own order isn't always left to right; at the road's end it puts the strongest
    // first.
    std::stable_sort(row.begin(), row.end(), [](RoleUnit* a, RoleUnit* b) { return a->GetRealityX() < b->GetRealityX(); });
    return row;
}

std::vector<int> CrowdTest::Row() const {
    std::vector<int> numbers;
    for (RoleUnit* role : LeftToRight()) numbers.push_back(role->mNumber());
    return numbers;
}

std::vector<float> CrowdTest::Slots() const {
    std::vector<float> slots;
    for (RoleUnit* role : LeftToRight()) slots.push_back(role->GetRealityX());
    return slots;
}
