#include "EnemiesFixture.h"

#include "game/core/CommonFunction.h"
#include "game/core/GamePools.h"
#include "game/crowd/StandInCrowdHost.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/Zombie.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

struct ZombieTest : EnemiesTest {
    std::vector<engine::Transform*> points;

    void SetUp() override {
        // The base goes first, because the spawn points below need the running application.
        EnemiesTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            engine::Transform* point = engine::GameObject::Create("Spawn")->transform();
            // The four points stand at x -3, -1, 1 and 3, all at z 120.
            point->SetPosition({-3.0f + 2.0f * static_cast<float>(i), 0, 120});
            points.push_back(point);
        }
    }

    /// The smallest and largest finish hit points the formula gives for these inputs.
    [[nodiscard]] static std::pair<int, int> BossHpRange(int lv, int columns, int count, bool loss) {
        // The formula does not give one fixed value, so the range is sampled: this call and 300
        // more, keeping the smallest and largest result.
        int low = CommonFunction::GetBossHp(lv, columns, count, loss), high = low;
        for (int i = 0; i < 300; ++i) {
            const int hp = CommonFunction::GetBossHp(lv, columns, count, loss);
            low = std::min(low, hp);
            high = std::max(high, hp);
        }
        return {low, high};
    }

    [[nodiscard]] static bool LabelShown(const Zombie* zombie) {
        return zombie->textMeshProUGUI.Get()->gameObject()->activeSelf();
    }
};

TEST_F(ZombieTest, LevelZombiesStandIdleOnTheirOwnPointsWithTheFinishHitPoints) {
    zombies->CreateEnemy(points, 3, 4, 5);
    ASSERT_EQ(zombies->GetEnemyRoleCount(), 3);
    // Same inputs as above in another order: CreateEnemy takes count, columns, level, while this
    // takes level, columns, count.
    const auto [low, high] = BossHpRange(5, 4, 3, false);
    std::set<engine::Transform*> used;
    for (Zombie* zombie : zombies->Zombies()) {
        EXPECT_EQ(zombie->mState(), EnemyState::Idle);
        EXPECT_GE(zombie->Hp(), low);
        EXPECT_LE(zombie->Hp(), high);
        EXPECT_EQ(zombie->GetSourceHp(), zombie->Hp());
        EXPECT_FALSE(LabelShown(zombie));
        // A zombie is parented to its spawn point, so three different parents mean that no point
        // was used twice.
        used.insert(zombie->transform()->parent());
    }
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(ZombieTest, RepeatedLossesLowerTheFinishHitPoints) {
    const auto [lossLow, lossHigh] = BossHpRange(9, 6, 2, true);
    // Makes sure the loss really lowers the upper end; otherwise the checks below could not tell
    // the two cases apart.
    ASSERT_LT(lossHigh, BossHpRange(9, 6, 2, false).second);
    // Has to be saved before CreateEnemy, which settles the hit points as it makes the zombies.
    PlayerData::Instance().PlayerLossCount.SetValue(3);
    zombies->CreateEnemy(points, 2, 6, 9);
    for (Zombie* zombie : zombies->Zombies()) {
        EXPECT_GE(zombie->Hp(), lossLow);
        EXPECT_LE(zombie->Hp(), lossHigh);
    }
}

TEST_F(ZombieTest, TakesDamageOnlyWhileSearchingAndPaysOnce) {
    zombies->CreateEnemy(points, 2, 4, 3);
    Zombie* zombie = zombies->Zombies().front();
    // A fixed value in place of the sampled one makes the sums below exact.
    zombie->SetHp(20);
    const int before = Coins();

    zombie->OnDamage(15);  // still idle at the finish
    EXPECT_EQ(zombie->Hp(), 20);
    EXPECT_EQ(popups->ShownCount(), 0);

    // Wakes the zombies: from here on damage counts, so 20 - 15 leaves 5, and the label is shown.
    zombies->OnIdleFire();
    EXPECT_EQ(zombie->mState(), EnemyState::Searching);
    EXPECT_TRUE(LabelShown(zombie));
    zombie->OnDamage(15);
    EXPECT_EQ(zombie->Hp(), 5);
    EXPECT_EQ(zombie->textMeshProUGUI.Get()->text(), "5");
    EXPECT_EQ(popups->ShownCount(), 1);

    // Two bullets of one step both reach it: the second finds it dying.
    zombie->OnDamage(10);
    // Must change nothing: the first hit took 5 - 10 below zero, and a second payment would show
    // in the coins below.
    zombie->OnDamage(10);
    EXPECT_EQ(zombie->mState(), EnemyState::Die);
    EXPECT_EQ(Coins(), before + kSceneLevel);
    // A dying zombie leaves the count at once, although its body stays in the scene for a while.
    EXPECT_EQ(zombies->GetEnemyRoleCount(), 1);
    EXPECT_FALSE(LabelShown(zombie));

    // A Ref reads as null once its object is destroyed, where the plain pointer would dangle.
    engine::Ref<Zombie> body = zombie;
    // The body is still there after 1.4 s and gone after 1.6 s in total.
    Run(1.4f);
    EXPECT_NE(body.Get(), nullptr);
    Run(0.2f);
    EXPECT_EQ(body.Get(), nullptr);
}

TEST_F(ZombieTest, WalksAtItsTargetWithoutOvershootingAndLeavesWhenTheCrowdIsGone) {
    zombies->CreateEnemy(points, 1, 2, 1);
    Zombie* zombie = zombies->Zombies().front();
    engine::Transform* goal = engine::GameObject::Create("Goal")->transform();
    const engine::Vector3 start = zombie->transform()->position();
    goal->SetPosition(start + engine::Vector3{0, 0, -3});
    zombie->SetTargetTrs(goal);
    Run(0.5f);
    // Compared exactly, since an idle zombie must not move even by a rounding error.
    EXPECT_EQ(zombie->transform()->position(), start) << "an idle zombie does not walk";

    zombie->ChangeState(EnemyState::Searching);
    Run(0.5f);
    const float walked = glm::length(zombie->transform()->position() - start);
    EXPECT_GT(walked, 0.3f);
    // Half a second at full speed is the most it may cover, with a little room for rounding.
    EXPECT_LE(walked, zombie->mSpeed * 0.5f + 1e-3f);
    // Far longer than the 3 units need, so a zombie that overshot or swung around its goal would
    // show up here.
    Run(6.0f);
    EXPECT_LT(glm::length(zombie->transform()->position() - goal->position()), 0.05f);

    // Shows the label first, so that finding it hidden below is the work of OnGameEnd.
    zombies->OnIdleFire();
    zombies->OnGameEnd();  // no level generator: no exit point, so it keeps its last goal
    EXPECT_FALSE(LabelShown(zombie));
    EXPECT_EQ(zombie->mState(), EnemyState::Searching);
}

TEST_F(ZombieTest, ForgetsARemovedSoldierAndTakesTheNextOne) {
    zombies->CreateEnemy(points, 2, 2, 1);
    auto* first = engine::GameObject::Create("First")->AddComponent<RoleUnit>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<RoleUnit>();
    zombies->OnDistributeTarget(first);
    for (Zombie* zombie : zombies->Zombies()) EXPECT_EQ(zombie->Target(), first);
    // Clears the target but keeps the look target, so the zombies have somewhere to go until
    // another soldier is handed out.
    zombies->OnTargetChange(first);
    for (Zombie* zombie : zombies->Zombies()) {
        EXPECT_EQ(zombie->Target(), nullptr);
        EXPECT_EQ(zombie->LookTarget.Get(), first->transform()) << "keeps walking to where the soldier stood";
    }
    zombies->OnDistributeTarget(second);
    for (Zombie* zombie : zombies->Zombies()) EXPECT_EQ(zombie->Target(), second);
}

TEST_F(ZombieTest, ASoldierInTheFireFightTurnsIntoAZombieWithTheTouchersStartingHitPoints) {
    auto* crowdFront = engine::GameObject::Create("Front")->AddComponent<RoleUnit>();
    // Declared before the host, whose hook writes to it by reference.
    engine::Vector3 infectedAt{0, 0, 0};
    StandInCrowdHost host;
    // Plays the level's part: the infected soldier's position goes to the zombie manager, along
    // with a new target and the toucher's starting hit points, not its current ones.
    host.generatorZombie = [this, crowdFront, &infectedAt](const engine::Vector3& position, engine::GameObject* toucher) {
        infectedAt = position;
        zombies->GeneratorZombie(position, crowdFront, toucher->GetComponent<Zombie>()->GetSourceHp());
    };
    host.removeSoldier = [](RoleUnit*) {};

    engine::GameObject* soldierObject =
        GamePools::Instance()->Spawn(engine::Resources::Load<engine::Prefab>("Prefabs/Role/Player"), nullptr);
    ASSERT_NE(soldierObject, nullptr);
    soldierObject->SetActive(true);
    auto* soldier = soldierObject->GetComponent<RoleUnit>();
    soldier->Init(4);
    soldier->DoChangeLayerAndTag("Role", "Role");
    soldierObject->transform()->SetPosition({0, 0.5f, 100});
    // Puts the soldier into the fire fight, the state in which a touch is to turn him.
    soldier->OnIdleFire();
    ASSERT_EQ(soldier->mRoleState(), RoleState::IdleFire);

    points = {points.front()};
    // Straight ahead of the soldier and 4 units away, so the zombie walks directly at him.
    points.front()->SetPosition({0, 0, 104});
    zombies->CreateEnemy(points, 1, 2, 1);
    Zombie* toucher = zombies->Zombies().front();
    // Sets the starting hit points as well; the 25 damage below leaves 15 current, but the source
    // stays at 40.
    toucher->SetHp(40);
    zombies->OnIdleFire();
    toucher->OnDamage(25);  // hurt on the way: the new zombie still gets the full 40
    toucher->SetTarget(soldier);
    Run(6.0f);

    // The toucher survives and the infected soldier is added behind it, which is why back() is the
    // new one.
    ASSERT_EQ(zombies->GetEnemyRoleCount(), 2);
    Zombie* infected = zombies->Zombies().back();
    EXPECT_EQ(infected->GetSourceHp(), 40);
    EXPECT_EQ(infected->Hp(), 40);
    EXPECT_EQ(infected->mState(), EnemyState::Searching);
    EXPECT_EQ(infected->Target(), crowdFront);
    EXPECT_NEAR(infectedAt.z, 100, 1e-3f) << "the new zombie rises where the soldier stood";
    // Searching alone does not show the label; this zombie came after OnIdleFire had shown the
    // others'.
    EXPECT_FALSE(infected->textMeshProUGUI.Get()->gameObject()->activeSelf());
    EXPECT_EQ(soldier->mRoleState(), RoleState::Die);
}

TEST_F(ZombieTest, EmptyManagerHasNoZombieToGive) {
    EXPECT_EQ(zombies->GetZombie(), nullptr);
    // A count of zero is valid even with points at hand, and makes nothing.
    zombies->CreateEnemy(points, 0, 2, 1);
    EXPECT_EQ(zombies->GetEnemyRoleCount(), 0);
}

TEST_F(ZombieTest, ShortensLargeHitPointsOnItsLabel) {
    zombies->CreateEnemy(points, 1, 2, 1);
    Zombie* zombie = zombies->Zombies().front();
    // Set before waking, and 12500 / 1000 is written with two decimals as 12.50K.
    zombie->SetHp(12500);
    zombies->OnIdleFire();
    EXPECT_EQ(zombie->textMeshProUGUI.Get()->text(), "12.50K");
}

}  // namespace
