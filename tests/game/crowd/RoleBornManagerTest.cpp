// The crowd's row: slots, joins, the merge rule with its chains, removals and drops.
#include "CrowdFixture.h"

#include "game/crowd/HumanoidObj.h"
#include "game/crowd/RogdollUnit.h"
#include "game/crowd/RoleCom.h"
#include "game/crowd/WeaponUnit.h"
#include "game/core/GamePools.h"

#include "engine/core/Time.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

// Pointwise hands over a pair of actual and expected slot. The slots are sums of float steps, so
// they are compared within a tolerance.
MATCHER(NearSlot, "") { return std::abs(std::get<0>(arg) - std::get<1>(arg)) < 1e-4f; }

}  // namespace

TEST_F(CrowdTest, RowIsCentredOnTheAnchorEightTenthsApartInLeftToRightOrder) {
    FirstSoldier(1);
    EXPECT_THAT(Slots(), Pointwise(NearSlot(), std::vector<float>{0}));
    // With n soldiers, slot i lies at (i - (n - 1) / 2) * 0.8. For four soldiers the first is at
    // -1.5 * 0.8 = -1.2 and the last at 1.2.
    const std::vector<std::vector<float>> expected{
        {-0.4f, 0.4f}, {-0.8f, 0, 0.8f}, {-1.2f, -0.4f, 0.4f, 1.2f}, {-1.6f, -0.8f, 0, 0.8f, 1.6f}};
    int number = 2;  // each joiner differs from its neighbour, so nothing merges
    for (const auto& slots : expected) {
        // The shift takes effect before the call, so the joiners are 4, 8, 16 and 32, and the
        // starting 2 never joins.
        CollectOnRight(number <<= 1);
        EXPECT_THAT(Slots(), Pointwise(NearSlot(), slots));
    }
    // The slots above were already right without a frame passing: they are targets, set on
    // joining. The bodies need this time to walk to them.
    Run(0.5f);
    EXPECT_THAT(Row(), ElementsAre(1, 4, 8, 16, 32));
    for (RoleUnit* role : LeftToRight()) {
        EXPECT_NEAR(role->transform()->localPosition().x, role->GetRealityX(), 1e-4f) << "each soldier reached its slot";
        EXPECT_NEAR(role->transform()->localPosition().y, 0.5f, 1e-4f);
    }

    // A soldier joining on the left end goes to the left end: the order follows world x.
    RoleUnit* leftJoiner = Neutral(64, anchor->position().x - 3);
    // The joiner stands 3 left of the anchor, outside the leftmost slot at -1.6, so it sorts
    // first. Its 64 matches no neighbour, so the row keeps all six.
    manager->CollectSoldier(leftJoiner, nullptr);
    EXPECT_EQ(LeftToRight().front(), leftJoiner);
    EXPECT_THAT(Slots(), Pointwise(NearSlot(), std::vector<float>{-2, -1.2f, -0.4f, 0.4f, 1.2f, 2}));
}

TEST_F(CrowdTest, JoinedEqualSoldierOnTheRightMergesIntoTheOldOneWhichRecentres) {
    RoleUnit* first = FirstSoldier(2);
    RoleUnit* joined = CollectOnRight(2);
    EXPECT_THAT(Slots(), Pointwise(NearSlot(), std::vector<float>{-0.4f, 0.4f}));
    EXPECT_EQ(joined->mRoleState(), RoleState::Running);
    EXPECT_EQ(joined->gameObject()->tag(), "Role");

    // The two Run calls bracket the merge delay: 0.05 s is too early, and 0.05 + 0.07 = 0.12 s is
    // just past it.
    Run(0.05f);
    EXPECT_EQ(first->mNumber(), 2) << "merges wait 0.1 s";
    Run(0.07f);
    EXPECT_EQ(first->mNumber(), 4) << "the joined soldier is right of centre, so its left neighbour keeps";
    EXPECT_EQ(joined->mRoleState(), RoleState::Die);
    Run(0.5f);
    ASSERT_EQ(manager->GetRoleCount(), 1);
    EXPECT_EQ(manager->GetSoldierTarget(), first);
    EXPECT_NEAR(first->GetRealityX(), 0, 1e-5f);
    EXPECT_NEAR(first->transform()->localPosition().x, 0, 1e-4f);
    // Comparing the whole list also shows that the removal is reported once and that the keeper is
    // never reported.
    EXPECT_EQ(removed, std::vector<RoleUnit*>{joined});
    EXPECT_FALSE(joined->gameObject()->activeSelf()) << "the merged soldier went back to the pool";
    EXPECT_EQ(first->GetWeaponUnit()->mDamage, 4) << "the keeper fights with its new number";
}

TEST_F(CrowdTest, APreparationSpreadOverFramesMakesItsShareAFrameAndEndsWithWhatTheWholeOneMakes) {
    FirstSoldier(2);
    GamePools* pools = GamePools::Instance();
    ASSERT_NE(pools, nullptr);
    const engine::Transform* idle = pools->transform();
    // A share of one object: every frame makes one instance, whatever its size, and at most
    // one more to look into (a bullet or an effect, to read how long it lives).
    manager->StartRoutine(manager->PrepareLevelOverFrames(3, 4, 1));
    int frames = 1, before = idle->childCount();
    EXPECT_EQ(before, 1) << "the frame it starts in makes one instance";
    while (manager->BulletsInFlight() == 0 && frames < 600) {
        app->Advance(1);
        ++frames;
        EXPECT_GE(idle->childCount() - before, 1) << "frame " << frames;
        EXPECT_LE(idle->childCount() - before, 2) << "frame " << frames;
        before = idle->childCount();
    }
    ASSERT_GT(manager->BulletsInFlight(), 0) << "the preparation ended";
    EXPECT_GT(frames, 10);

    // The whole preparation at once now finds everything made: it makes nothing and counts the same.
    const int made = idle->childCount();
    EXPECT_EQ(manager->PrepareLevel(3, 4), manager->BulletsInFlight());
    EXPECT_EQ(idle->childCount(), made);
    for (int number : {1, 2, 4}) {
        SCOPED_TRACE(number);
        EXPECT_GE(pools->FindPool(manager->Kit(number).Model)->IdleCount(), std::min(3, 4 / number));
        EXPECT_GE(pools->FindPool(manager->Kit(number).Gun)->IdleCount(), std::min(3, 4 / number));
    }
}

TEST_F(CrowdTest, MergeChainsRunStepByStepUntilNoNeighboursMatch) {
    // [4, 2] collects a 2 on the right: the 2s make a 4 at slot 0, the two 4s then make an 8 held
    // by the soldier at 0.4, the one nearer the removed soldier's slot.
    FirstSoldier(4);
    RoleUnit* two = CollectOnRight(2);
    // The 2 settles and its own merge check passes without a match, so the chain below is started
    // by the next joiner alone.
    Run(0.3f);
    ASSERT_THAT(Row(), ElementsAre(4, 2));
    CollectOnRight(2);
    EXPECT_THAT(Slots(), Pointwise(NearSlot(), std::vector<float>{-0.8f, 0, 0.8f}));
    Run(0.12f);
    EXPECT_EQ(two->mNumber(), 4);
    // At 0.22 s the first merge is done and the second is not, which is the only time the row
    // reads 4, 4.
    Run(0.1f);
    EXPECT_THAT(Row(), ElementsAre(4, 4));
    Run(0.6f);
    ASSERT_EQ(manager->GetRoleCount(), 1);
    EXPECT_EQ(manager->GetSoldierTarget(), two);
    EXPECT_EQ(two->mNumber(), 8);
}

TEST_F(CrowdTest, SoldiersOf2048NeverMerge) {
    FirstSoldier(2048);
    CollectOnRight(2048);
    // One second is ten times the merge delay, so an allowed merge would have happened by now.
    Run(1);
    EXPECT_THAT(Row(), ElementsAre(2048, 2048));
}

TEST_F(CrowdTest, JoinedSoldierMergesWithTheMatchingRightNeighbourWhenTheLeftDiffers) {
    FirstSoldier(8);
    CollectOnRight(4);
    Run(0.3f);
    // Slip a 4 in between the 8 and the 4: left neighbour 8 differs, right neighbour 4 matches.
    RoleUnit* middle = Neutral(4, anchor->position().x);
    // The row stands at -0.4 and 0.4, so a joiner at the anchor's x sorts between the two.
    manager->CollectSoldier(middle, nullptr);
    ASSERT_THAT(Row(), ElementsAre(8, 4, 4));
    Run(1);
    EXPECT_THAT(Row(), ElementsAre(16)) << "the 4s make an 8, which then meets the 8";
}

TEST_F(CrowdTest, AfterARemovalTheRightNeighbourKeepsEvenWhenFartherFromTheCentre) {
    FirstSoldier(1);
    CollectOnRight(4);
    RoleUnit* two = CollectOnRight(2);
    RoleUnit* farFour = CollectOnRight(4);
    Run(0.3f);
    ASSERT_THAT(Row(), ElementsAre(1, 4, 2, 4));

    // The slots were -1.2, -0.4, 0.4 and 1.2. Losing the 2 at 0.4 brings the two 4s together, at 0
    // and 0.8 in the new row. The slots change within this call, before any frame, while the merge
    // waits its usual delay.
    two->PlayImpact();
    EXPECT_EQ(two->mRoleState(), RoleState::Die);
    EXPECT_THAT(Slots(), Pointwise(NearSlot(), std::vector<float>{-0.8f, 0, 0.8f}));
    Run(0.12f);
    EXPECT_EQ(farFour->mNumber(), 8) << "the right one of the pair keeps, at 0.8 against 0";
    Run(0.6f);
    EXPECT_THAT(Row(), ElementsAre(1, 8));
    EXPECT_EQ(LeftToRight().back(), farFour);
}

TEST_F(CrowdTest, SoldiersBeyondTheRoadEdgesDropBeforeTheRoadsEndOnly) {
    FirstSoldier(1);
    CollectOnRight(2);
    CollectOnRight(8);
    Run(0.3f);
    ASSERT_THAT(Row(), ElementsAre(1, 2, 8));

    // Steer so that the rightmost soldier stands exactly on the edge: it stays.
    anchor->SetPosition({5.5f - 0.8f, 0, anchor->position().z});
    manager->CheckDrop();
    EXPECT_EQ(manager->GetRoleCount(), 3);

    anchor->SetPosition({5.5f - 0.5f, 0, anchor->position().z});
    RoleUnit* edge = LeftToRight().back();
    manager->CheckDrop();
    EXPECT_THAT(Row(), ElementsAre(1, 2));
    EXPECT_EQ(edge->mRoleState(), RoleState::Die);
    EXPECT_EQ(edge->transform()->parent(), nullptr) << "a dropped soldier leaves the anchor";
    EXPECT_FALSE(edge->GetRoleCom()->rogdollUnit->HumanoidObj->IsAlive()) << "it falls as a ragdoll";
    Run(0.2f);
    EXPECT_THAT(Slots(), Pointwise(NearSlot(), std::vector<float>{-0.4f, 0.4f})) << "the rest closes up";
    Run(2.5f);
    EXPECT_TRUE(edge->gameObject()->activeSelf()) << "the ragdoll lies for 3 s";
    Run(0.5f);
    EXPECT_FALSE(edge->gameObject()->activeSelf());

    // At the road's end the soldiers walk to their positions; nobody drops on the way.
    engine::Transform* point = engine::GameObject::Create("Point")->transform();
    point->SetPosition({8, 0, 0});
    host->playerPoint = [point](std::vector<engine::Transform*>& out) { out.push_back(point); };
    manager->RoadFinish();
    anchor->SetPosition({-9, 0, anchor->position().z});
    manager->CheckDrop();
    EXPECT_EQ(manager->GetRoleCount(), 2);
}

TEST_F(CrowdTest, RoadsEndSendsTheStrongestFirstToPositionsInTurnAndFreezesTheRow) {
    FirstSoldier(1);
    CollectOnRight(8);
    CollectOnRight(2);
    Run(0.3f);
    std::vector<engine::Transform*> points;
    for (float x : {-1.0f, 1.0f}) {
        points.push_back(engine::GameObject::Create("Point")->transform());
        points.back()->SetPosition({x, 0.5f, 40});
    }
    int idleFire = 0;
    host->playerPoint = [&points](std::vector<engine::Transform*>& out) { out.insert(out.end(), points.begin(), points.end()); };
    host->onIdleFire = [&idleFire] { ++idleFire; };

    manager->RoadFinish();
    std::vector<int> order;
    for (const auto& soldier : manager->Soldiers()) order.push_back(soldier->mNumber());
    EXPECT_THAT(order, ElementsAre(8, 2, 1));
    Run(2.1f);
    const auto& crowd = manager->Soldiers();
    EXPECT_NEAR(glm::distance(crowd[0]->transform()->position(), points[0]->position()), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(crowd[1]->transform()->position(), points[1]->position()), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(crowd[2]->transform()->position(), points[0]->position()), 0, 1e-3f);
    EXPECT_EQ(idleFire, 0);

    // A soldier lost now leaves no gap to close and starts no merge.
    RoleUnit* weakest = crowd[2].Get();
    weakest->PlayImpact();
    const float slot = crowd[1]->GetRealityX();
    Run(0.5f);
    EXPECT_EQ(crowd[1]->GetRealityX(), slot);
    EXPECT_EQ(idleFire, 1) << "the fire fight starts 2.5 s after the road's end";
    EXPECT_EQ(crowd[0]->mRoleState(), RoleState::IdleFire);
}

TEST_F(CrowdTest, APreparedLevelKeepsEveryModelAndGunItsSoldiersCanReachIdleInThePools) {
    FirstSoldier(2);
    // Three soldiers numbering 4 together: the numbers 1, 2 and 4 can stand, 8 cannot.
    const int bullets = manager->PrepareLevel(3, 4);
    EXPECT_GT(bullets, 0);
    GamePools* pools = GamePools::Instance();
    ASSERT_NE(pools, nullptr);
    for (int number : {1, 2, 4}) {
        SCOPED_TRACE(number);
        const SoldierKit& kit = manager->Kit(number);
        ASSERT_NE(pools->FindPool(kit.Model), nullptr);
        ASSERT_NE(pools->FindPool(kit.Gun), nullptr);
        // A total of 4 allows at most 4 / number soldiers of one number, and never more than the
        // three soldiers there are: 3 for number 1, 2 for number 2 and 1 for number 4.
        EXPECT_GE(pools->FindPool(kit.Model)->IdleCount(), std::min(3, 4 / number));
        EXPECT_GE(pools->FindPool(kit.Gun)->IdleCount(), std::min(3, 4 / number));
    }
    // The addresses are compared, so an equal copy would not pass.
    EXPECT_EQ(&manager->Kit(4), &manager->Kit(4)) << "a kit is loaded once";

    // The merge into a 4 takes the new model and gun from the pools.
    const int models = pools->FindPool(manager->Kit(4).Model)->IdleCount();
    const int guns = pools->FindPool(manager->Kit(4).Gun)->IdleCount();
    // The second 2 merges with the first into a 4. Only the keeper is rebuilt, so each pool for
    // number 4 gives out exactly one object.
    CollectOnRight(2);
    Run(0.5f);
    EXPECT_THAT(Row(), ElementsAre(4));
    EXPECT_EQ(pools->FindPool(manager->Kit(4).Model)->IdleCount(), models - 1);
    EXPECT_EQ(pools->FindPool(manager->Kit(4).Gun)->IdleCount(), guns - 1);
}
