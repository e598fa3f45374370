/*
 * Follows a block with a soldier inside from its first hit to its removal. Damage lowers the
 * number on the label and shrinks the fragments, and at zero the block shatters, pays coins and
 * lets the soldier go. SetUp gives each test one block with 100 hit points, so damage can be read
 * as a percentage. The scale rule is a static function and is tested without a scene.
 */
#include "EnemiesFixture.h"

#include "game/crowd/RoleUnit.h"
#include "game/enemies/RoleTarget.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"

#include <tuple>

namespace {

struct RoleTargetTest : EnemiesTest {
    RoleTarget* target = nullptr;

    void SetUp() override {
        // The base SetUp comes first because Make needs the running application and its resources.
        EnemiesTest::SetUp();
        engine::GameObject* object = Make("Prefabs/Target/RoleTarget");
        ASSERT_NE(object, nullptr);
        object->transform()->SetPosition({0, 0, 20});
        target = object->GetComponent<RoleTarget>();
        ASSERT_NE(target, nullptr);
        // The second value is what the label shows and what damage is taken from.
        target->SetNumber(1, 100);
    }

    [[nodiscard]] std::string Label() const { return target->TextMesh.Get()->text(); }
};

// The expected values fit 1 minus half the lost share, held between 0.9 and 0.98. With 95 of 100
// left that is 1 - 0.025 = 0.975; 97 would give 0.985 and is cut to 0.98; 70 would give 0.85 and
// is raised to 0.9. A source of 0 must give the lower bound, not a division by zero.
TEST(RoleTargetScale, FollowsTheDamageShareWithinItsBounds) {
    for (auto [left, source, scale] : {std::tuple{100, 100, 0.98f}, {97, 100, 0.98f}, {95, 100, 0.975f},
                                       {90, 100, 0.95f}, {70, 100, 0.9f}, {0, 100, 0.9f}, {0, 0, 0.9f}})
        EXPECT_FLOAT_EQ(RoleTarget::FragmentScale(left, source), scale) << left << " of " << source;
}

TEST_F(RoleTargetTest, HoldsANeutralSoldierWithTheTablesNumber) {
    RoleUnit* soldier = target->Role();
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->mNumber(), target->RoleNumber);
    EXPECT_GT(target->RoleNumber, 0);
    EXPECT_TRUE(soldier->gameObject()->CompareTag("Neutral"));
    EXPECT_EQ(soldier->transform()->parent(), target->PlayerPoint.Get());
    EXPECT_EQ(Label(), "100");
}

TEST_F(RoleTargetTest, DamageShrinksTheFragmentsAndRelabels) {
    target->OnDamage(30);
    EXPECT_EQ(Label(), "70");
    EXPECT_FALSE(target->IsFracture());
    for (const auto& fragment : target->rigidbodys) {
        EXPECT_FLOAT_EQ(fragment.Get()->transform()->localScale().x, 0.9f);
        // Kinematic fragments hold their place; they are released only when the block breaks.
        EXPECT_TRUE(fragment.Get()->isKinematic);
    }
}

TEST_F(RoleTargetTest, ShattersOncePaysOnceAndFreesTheSoldierOnce) {
    RoleUnit* soldier = target->Role();
    ASSERT_NE(soldier, nullptr);
    const int before = Coins();

    // The damage is far more than the 100 left, and the label must stop at 0 rather than show
    // -150.
    target->OnDamage(250);
    EXPECT_EQ(Label(), "0");
    EXPECT_TRUE(target->IsFracture());
    // The payment equals the scene level, 7 coins here.
    EXPECT_EQ(Coins(), before + kSceneLevel);
    // He must leave the block's hierarchy, or he would be switched off along with it later.
    EXPECT_EQ(soldier->transform()->parent(), nullptr);
    EXPECT_FALSE(target->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(target->TextMesh.Get()->gameObject()->activeSelf());
    for (const auto& fragment : target->rigidbodys) EXPECT_FALSE(fragment.Get()->isKinematic);

    // Later bullets of the same volley and a late state check change nothing.
    const engine::Vector3 freedAt = soldier->transform()->position();
    target->OnDamage(10);
    target->ChangeState();
    EXPECT_EQ(Coins(), before + kSceneLevel);
    EXPECT_EQ(target->Role(), soldier);

    // By 0.4 s he has come to rest at height 0.5 without drifting along the road, while the block
    // is still active. It is gone by 2.6 s in all.
    Run(0.4f);
    EXPECT_NEAR(soldier->transform()->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(soldier->transform()->position().z, freedAt.z, 1e-4f);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    Run(2.2f);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    // The freed soldier does not go down with the block: he waits on the road to be collected.
    EXPECT_TRUE(soldier->gameObject()->activeInHierarchy());
    EXPECT_TRUE(soldier->gameObject()->CompareTag("Neutral"));
}

TEST_F(RoleTargetTest, ZeroDamageStillRelabelsAndRescales) {
    target->OnDamage(0);
    EXPECT_EQ(Label(), "100");
    // The full share would give 1.0, which the upper bound cuts to 0.98.
    EXPECT_FLOAT_EQ(target->rigidbodys.front().Get()->transform()->localScale().x, 0.98f);
    EXPECT_FALSE(target->IsFracture());
}

TEST_F(RoleTargetTest, ChangingSkinsRebuildsAnUnbrokenTargetsSoldierWithHisNumber) {
    target->ChangePlayer();
    ASSERT_NE(target->Role(), nullptr);
    EXPECT_EQ(target->Role()->mNumber(), target->RoleNumber);
    EXPECT_TRUE(target->Role()->gameObject()->CompareTag("Neutral"));
    // The old soldier went back to the pool rather than piling up inside the block.
    int inside = 0;
    for (engine::Transform* child : target->PlayerPoint.Get()->children())
        if (child->gameObject()->activeSelf()) ++inside;
    // Only active children count, so an inactive one under the same parent does not matter.
    EXPECT_EQ(inside, 1);
}

}  // namespace
