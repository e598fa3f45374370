#include "EnemiesFixture.h"

#include "game/crowd/NormalBullet.h"
#include "game/enemies/CubeUnit.h"
#include "game/persistence/PlayerData.h"

#include <tuple>

namespace {

using CubeUnitTest = EnemiesTest;

// A bullet's cube damage comes from the soldier's number; the cube's hit points from the
// fire-rate level. The table says how many hits break it.
TEST_F(CubeUnitTest, BreaksAfterTheHitsItsSoldierNumberNeedsAndPaysOnce) {
    struct Case {
        int fireRateLv, damageLv, soldierNumber, hits;
    };
    for (const Case& c : {Case{3, 1, 4, 3}, Case{3, 1, 2, 6}, Case{1, 1, 16, 1}, Case{5, 3, 8, 5}, Case{10, 1, 64, 3}}) {
        PlayerData& player = PlayerData::Instance();
        player.FireRateLv.SetValue(c.fireRateLv);
        player.DamageLv.SetValue(c.damageLv);
        engine::GameObject* object = Make("Prefabs/Cube/Cube");
        auto* cube = object->GetComponent<CubeUnit>();
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(cube->Number(), 2 * c.fireRateLv);
        const int damage = NormalBullet::CubeDamage(c.soldierNumber * c.damageLv);
        const int before = Coins();
        for (int hit = 1; hit < c.hits; ++hit) cube->Damage(damage);
        EXPECT_TRUE(object->activeSelf()) << "number " << c.soldierNumber << " broke it early";
        cube->Damage(damage);
        EXPECT_FALSE(object->activeSelf()) << "number " << c.soldierNumber;
        cube->Damage(damage);  // a second bullet of the same step
        EXPECT_EQ(Coins(), before + kSceneLevel) << "number " << c.soldierNumber;
    }
}

TEST_F(CubeUnitTest, SoldiersOfNumberOneNeverWearItDown) {
    engine::GameObject* object = Make("Prefabs/Cube/Cube");
    auto* cube = object->GetComponent<CubeUnit>();
    for (int i = 0; i < 20; ++i) cube->Damage(NormalBullet::CubeDamage(1));
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(Coins(), 0);
}

}  // namespace
